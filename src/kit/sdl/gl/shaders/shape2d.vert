#version 330 core
// Picture pixels (origin top-left, y down) to clip space; the viewport is the
// picture's area in the window. Flag 1: the image's alpha is ignored; flag
// 2: the colour is inverted. Every corner has w = 1: no perspective
// division in the interpolation.
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;
layout(location = 3) in float flags;
layout(location = 4) in int slot;
uniform vec2 pictureSize;
noperspective out vec4 vertexColor;
noperspective out vec2 imageCoord;
flat out float opaque;
flat out float inverted;
flat out int imageSlot;
void main() {
  vec2 unit = position / pictureSize;
  gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
  vertexColor = color;
  imageCoord = texCoord;
  int bits = int(flags + 0.5);
  opaque = float(bits & 1);
  inverted = float((bits >> 1) & 1);
  imageSlot = slot;
}
