// A square on the plane that touches the sphere of directions at the sun, 40 degrees to each side:
// farther out the glow adds less than a step of colour. Points on a plane interpolate exactly,
// so the pixels only normalise their direction.
#version 300 es
uniform mat4 u_viewProjection;
uniform vec3 u_toSun;
uniform vec3 u_right;
uniform vec3 u_up;
out vec3 v_dir;
void main() {
  const vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, 1.0),
                                  vec2(-1.0, 1.0));
  vec2 c = corners[gl_VertexID] * 0.84;
  v_dir = u_toSun + u_right * c.x + u_up * c.y;
  gl_Position = (u_viewProjection * vec4(v_dir, 0.0)).xyww;
}
