#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_picture;
out vec4 fragColor;
void main() { fragColor = texture(u_picture, v_uv); }
