// The sky is drawn after the opaque meshes at the far plane, where nothing covers it. Its outline
// is a dome of directions around the eye cut off below the horizon where the ground surely covers
// everything (the pixels under the ground would pay for the depth test alone otherwise). Points on
// the dome's flat faces interpolate exactly, so each pixel normalises its own view direction. The
// sun's disc and glow are added in a pass of their own, over a square around the sun only.
#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProjection;
uniform float u_lowest;
out vec3 v_dir;
void main() {
  float e = mix(u_lowest, 1.5707963, a_position.y);
  v_dir = vec3(a_position.x * cos(e), sin(e), a_position.z * cos(e));
  gl_Position = (u_viewProjection * vec4(v_dir, 0.0)).xyww;
}
