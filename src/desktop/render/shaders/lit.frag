// The truck's headlights are the one light worked out per pixel, and only at dusk and at night
// (the program built with HEADLIGHTS; a software renderer runs every branch of a pixel's shader, so
// the programs of day are built without it): a cone along the road ahead, fading with distance, so that the ground
// and road planes, four corners each, show the pool of light where it falls.
#version 300 es
precision highp float;
in vec3 v_light;
in vec3 v_add;
in vec3 v_fromEye;
uniform vec4 u_color;
uniform vec3 u_fogColor;
uniform vec2 u_fog;  // start, 1 / (end - start)
#ifdef HEADLIGHTS
uniform vec3 u_eye;
uniform vec4 u_headPosition;  // xyz the lamps, w their strength
uniform vec3 u_headDirection;
#endif
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_texture;
#endif
out vec4 fragColor;
void main() {
  vec4 base = u_color;
#ifdef TEXTURED
  base *= texture(u_texture, v_uv);
#endif
  vec3 light = v_light;
#ifdef HEADLIGHTS
  {
    vec3 w = v_fromEye + u_eye - u_headPosition.xyz;
    float along = dot(w, u_headDirection);
    float d2 = dot(w, w);
    float cone = clamp((along * inversesqrt(max(d2, 1e-4)) - 0.9) * 14.0, 0.0, 1.0);
    float fall = clamp(1.0 - d2 * (1.0 / 2500.0), 0.0, 1.0);
    light += vec3(1.0, 0.95, 0.8) * (cone * fall * fall * u_headPosition.w * 1.4);
  }
#endif
  vec3 c = base.rgb * light + v_add;
#ifdef FOG
  float f = clamp((length(v_fromEye) - u_fog.x) * u_fog.y, 0.0, 1.0);
  fragColor = vec4(mix(c, u_fogColor, f * f), base.a);
#else
  fragColor = vec4(c, base.a);
#endif
}
