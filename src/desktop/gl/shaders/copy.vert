// The copy: the window as a rectangle of two triangles and the picture's texels straight through,
// which a software renderer fills a row at a time; any other arithmetic in the shader and it
// shades every pixel on its own.
#version 300 es
out vec2 v_uv;
void main() {
  int c = gl_VertexID < 3 ? gl_VertexID : 6 - gl_VertexID;  // corners 0 1 2, 3 2 1
  vec2 q = vec2(float(c & 1), float(c >> 1));
  v_uv = q;
  gl_Position = vec4(q * 2.0 - 1.0, 0.0, 1.0);
}
