#version 300 es
precision highp float;
in vec3 v_dir;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
out vec4 fragColor;
void main() {
  // The disc and glow as powers of the cosine by repeated squaring (cheaper than pow).
  float s = max(dot(normalize(v_dir), u_toSun), 0.0);
  float s4 = s * s; s4 *= s4;
  float s16 = s4 * s4; s16 *= s16;
  float s512 = s16 * s16; s512 *= s512; s512 *= s512; s512 *= s512; s512 *= s512;
  fragColor = vec4(u_sunColor * (s512 * 1.2 + s16 * 0.18), 0.0);
}
