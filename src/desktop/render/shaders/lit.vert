// Lighting is worked out per vertex: the meshes are flat-faced boxes, wedges and planes under one
// directional sun, so per-pixel lighting would cost every pixel a lot for a look that barely
// differs (and software GL and small phone GPUs are fill-bound). Fog stays per pixel because the
// ground and road planes are hundreds of metres across.
#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
// A model's vertex colour; the unit meshes have none and read the constant white.
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_emissive;
uniform float u_shininess;
uniform int u_unlit;
uniform int u_twoSided;
out vec3 v_light;
out vec3 v_add;
out vec3 v_fromEye;
#ifdef TEXTURED
uniform vec2 u_uvScale;
uniform vec2 u_uvOffset;
out vec2 v_uv;
#endif
void main() {
  vec4 w = u_model * vec4(a_position, 1.0);
  v_fromEye = w.xyz - u_eye;
#ifdef TEXTURED
  v_uv = a_uv * u_uvScale + u_uvOffset;
#endif
  gl_Position = u_viewProjection * w;
  if (u_unlit != 0) {
    v_light = a_color.rgb;
    v_add = u_emissive;
    return;
  }
  vec3 n = normalize(mat3(u_normalMatrix) * a_normal);
  vec3 toEye = normalize(-v_fromEye);
  // A two-sided plane seen from below is lit on the side that faces the eye.
  if (u_twoSided != 0 && dot(n, toEye) < 0.0) n = -n;
  float ndl = dot(n, u_toSun);
  // Wrapped diffuse: soft terminator, no pitch-black sides.
  float diffuse = clamp(ndl * 0.55 + 0.45, 0.0, 1.0);
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  v_light = (ambient + u_sunColor * diffuse * 0.8) * a_color.rgb;
  v_add = u_emissive;
  // Highlight and rim depend on the eye: on planes (ground, roads, water, hundreds of metres
  // across) their corner values would smear over the whole surface, so only meshes get them.
  if (u_twoSided == 0) {
    vec3 h = normalize(toEye + u_toSun);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, u_shininess)) * u_shininess * step(0.0, ndl);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    v_add += u_sunColor * specular * 0.5 + vec3(rim);
  }
}
