#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
// A little sharper than plain trilinear: text is baked large and mostly drawn small.
void main() { fragColor = v_color * texture(u_texture, v_uv, -0.7); }
