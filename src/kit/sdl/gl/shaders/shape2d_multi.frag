#version 330 core
// Shapes sample a white texel, so their colour passes unchanged. For images
// the vertex colour holds the brightness (and the multiplying mode's amount)
// and alpha the blend amount. The switches are 0 or 1 and apply without
// branches (cheaper for a software rasteriser): `opaque` ignores the image's
// alpha, `inverted` inverts the colour after the brightness.
//
// This variant serves a draw of two to eight textures, the vertex naming
// its unit (shape2d.frag serves one, without the choice). The textures have
// no mipmaps, so a sample taken inside the branch needs no derivatives from
// its neighbours.
noperspective in vec4 vertexColor;
noperspective in vec2 imageCoord;
flat in float opaque;
flat in float inverted;
flat in int imageSlot;
uniform sampler2D images[8];
out vec4 fragColor;

vec4 sampleImage() {
  switch (imageSlot) {
    case 0: return texture(images[0], imageCoord);
    case 1: return texture(images[1], imageCoord);
    case 2: return texture(images[2], imageCoord);
    case 3: return texture(images[3], imageCoord);
    case 4: return texture(images[4], imageCoord);
    case 5: return texture(images[5], imageCoord);
    case 6: return texture(images[6], imageCoord);
    default: return texture(images[7], imageCoord);
  }
}

void main() {
  vec4 texel = sampleImage();
  vec3 rgb = texel.rgb * vertexColor.rgb;
  rgb = mix(rgb, vec3(1.0) - rgb, inverted);
  fragColor = vec4(rgb, max(texel.a, opaque) * vertexColor.a);
}
