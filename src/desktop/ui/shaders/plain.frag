// Triangles of one colour drawn straight into the window: the white texel they point at reads as
// one, and not reading it saves a software renderer a filtered texture read for every pixel.
#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color; }
