#version 330 core
// A batch of opaque pictures (and shapes): the image's alpha is ignored, as
// shape2d.frag gives it with `opaque` on and `inverted` off.
noperspective in vec4 vertexColor;
noperspective in vec2 imageCoord;
uniform sampler2D image;
out vec4 fragColor;

void main() {
  fragColor = vec4(texture(image, imageCoord).rgb * vertexColor.rgb, vertexColor.a);
}
