#version 330 core
// Shapes sample a white texel, so their colour passes unchanged. For images
// the vertex colour holds the brightness (and the multiplying mode's amount)
// and alpha the blend amount. The switches are 0 or 1 and apply without
// branches (cheaper for a software rasteriser): `opaque` ignores the image's
// alpha, `inverted` inverts the colour after the brightness.
// This is the program of a draw with one texture (shape2d_multi.frag
// serves more).
noperspective in vec4 vertexColor;
noperspective in vec2 imageCoord;
flat in float opaque;
flat in float inverted;
uniform sampler2D image;
out vec4 fragColor;

void main() {
  vec4 texel = texture(image, imageCoord);
  vec3 rgb = texel.rgb * vertexColor.rgb;
  rgb = mix(rgb, vec3(1.0) - rgb, inverted);
  fragColor = vec4(rgb, max(texel.a, opaque) * vertexColor.a);
}
