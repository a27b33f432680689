#version 330 core
// Pictures and shapes whose batch needs neither the image-alpha switch nor
// inversion: only what the fragment shader reads leaves here, so the
// rasteriser sets up and interpolates two values per triangle. Every
// corner has w = 1, so the values are interpolated without the per-pixel
// perspective division, which would only divide by one.
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;
uniform vec2 pictureSize;
noperspective out vec4 vertexColor;
noperspective out vec2 imageCoord;
void main() {
  vec2 unit = position / pictureSize;
  gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
  vertexColor = color;
  imageCoord = texCoord;
}
