#version 330 core
// Shapes sample a white texel, so their colour passes unchanged. For images
// the vertex colour holds the brightness (and the multiplying mode's amount)
// and alpha the blend amount. Flag 1: the image's alpha is ignored; flag 2:
// the colour is inverted after the brightness.
in vec4 vertexColor;
in vec2 imageCoord;
flat in int imageFlags;
uniform sampler2D image;
out vec4 fragColor;
void main() {
  vec4 texel = texture(image, imageCoord);
  if ((imageFlags & 1) != 0) texel.a = 1.0;
  vec3 rgb = texel.rgb * vertexColor.rgb;
  if ((imageFlags & 2) != 0) rgb = vec3(1.0) - rgb;
  fragColor = vec4(rgb, texel.a * vertexColor.a);
}
