#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_layer;
out vec4 fragColor;
void main() { fragColor = texture(u_layer, v_uv); }
