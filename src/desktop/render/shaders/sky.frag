// At the quality levels with a cloud layer (CLOUDS), far hills and a tree line stand on the horizon
// in haze (a silhouette of the view direction, no geometry), and clouds are a texture laid on a
// plane high over the eye, drifting with the wind and thinning towards the horizon. A software
// renderer runs every branch of a pixel's shader, so the plain sky has none of it.
#version 300 es
precision highp float;
in vec3 v_dir;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_below;
uniform vec3 u_hills;       // the far hills' colour, already mixed with the haze
uniform vec4 u_clouds;      // cover (0: no layer), drift x, drift z, brightness
uniform vec3 u_cloudColor;
uniform sampler2D u_cloudTexture;
out vec4 fragColor;
void main() {
  float t = v_dir.y * inversesqrt(dot(v_dir, v_dir));
  vec3 c = t >= 0.0 ? mix(u_horizon, u_top, sqrt(t)) : mix(u_horizon, u_below, clamp(-t * 6.0, 0.0, 1.0));
#ifdef CLOUDS
  vec3 d = v_dir * inversesqrt(dot(v_dir, v_dir));
  if (t > -0.02 && t < 0.07) {
    vec2 h = normalize(d.xz + vec2(1e-5));
    float ridge = 0.018 + 0.012 * sin(h.x * 5.0 + h.y * 3.0) + 0.008 * sin(h.x * 11.0 - h.y * 13.0) +
                  0.003 * sin(h.x * 61.0 + h.y * 47.0);
    if (t < ridge) c = mix(c, u_hills, clamp((ridge - t) * 400.0, 0.0, 1.0));
  }
  if (u_clouds.x > 0.0 && t > 0.02) {
    vec2 uv = d.xz / t * 0.35 + u_clouds.yz;
    float a = texture(u_cloudTexture, uv).a;
    a = clamp((a - 1.0 + u_clouds.x) * 2.5, 0.0, 1.0) * clamp((t - 0.02) * 8.0, 0.0, 1.0);
    c = mix(c, u_cloudColor * u_clouds.w, a * 0.85);
  }
#endif
  fragColor = vec4(c, 1.0);
}
