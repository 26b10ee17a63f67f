#version 300 es
precision highp float;
in vec3 v_dir;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_below;
out vec4 fragColor;
void main() {
  float t = v_dir.y * inversesqrt(dot(v_dir, v_dir));
  vec3 c = t >= 0.0 ? mix(u_horizon, u_top, sqrt(t)) : mix(u_horizon, u_below, clamp(-t * 6.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
