#version 300 es
precision highp float;
in vec3 v_light;
in vec3 v_add;
in vec3 v_fromEye;
uniform vec4 u_color;
uniform vec3 u_fogColor;
uniform vec2 u_fog;  // start, 1 / (end - start)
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
  vec3 c = base.rgb * v_light + v_add;
#ifdef FOG
  float f = clamp((length(v_fromEye) - u_fog.x) * u_fog.y, 0.0, 1.0);
  fragColor = vec4(mix(c, u_fogColor, f * f), base.a);
#else
  fragColor = vec4(c, base.a);
#endif
}
