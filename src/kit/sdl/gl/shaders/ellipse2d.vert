#version 330 core
// An ellipse's quad: corners in picture pixels (origin top-left, y down) to
// clip space; the fragment shader decides the pixels.
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in ivec2 centre;
layout(location = 3) in ivec2 radii;
layout(location = 4) in int ring;
uniform vec2 pictureSize;
out vec4 vertexColor;
out vec2 picturePosition;
flat out ivec2 ellipseCentre;
flat out ivec2 ellipseRadii;
flat out int ringWidth;
void main() {
  vec2 unit = position / pictureSize;
  gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
  vertexColor = color;
  picturePosition = position;
  ellipseCentre = centre;
  ellipseRadii = radii;
  ringWidth = ring;
}
