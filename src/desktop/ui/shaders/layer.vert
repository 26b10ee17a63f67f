// The cached UI picture over the window, pixel for pixel (rectangles, the nearest texel each); it
// holds premultiplied colour. The fragment shader only passes the texel through, so that a
// software renderer blends the rectangles into a window without depth row by row instead of
// shading each pixel.
#version 300 es
layout(location = 0) in vec2 a_position;
uniform vec2 u_scale;
out vec2 v_uv;
void main() {
  v_uv = a_position * u_scale * 0.5;
  gl_Position = vec4(a_position * u_scale + vec2(-1.0, -1.0), 0.0, 1.0);
}
