#version 330 core
// Flag 1: the texture's alpha is ignored; 2: the colour is inverted at the
// end; 4: lit. The light comes from one direction (in view space) with an
// ambient term, so a face turned to the camera always shows its colour.
in vec3 viewPosition;
in vec3 viewNormal;
in vec2 imageCoord;
in vec4 diffuseColor;
in vec4 specularColor;
flat in int drawFlags;
uniform sampler2D image;
uniform vec3 lightDirection;
out vec4 fragColor;
const float kAmbient = 0.35;
const float kShininess = 24.0;
void main() {
  vec4 texel = texture(image, imageCoord);
  if ((drawFlags & 1) != 0) texel.a = 1.0;
  // Clear texels leave neither colour nor depth (billboard cut-outs).
  if (texel.a < 0.5 / 255.0) discard;
  vec4 base = texel * diffuseColor;
  vec3 rgb = base.rgb;
  if ((drawFlags & 4) != 0) {
    vec3 n = normalize(viewNormal);
    vec3 toLight = normalize(lightDirection);
    float lambert = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(-viewPosition);
    float shine = lambert > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), kShininess) : 0.0;
    rgb = base.rgb * (kAmbient + (1.0 - kAmbient) * lambert) + specularColor.rgb * shine * 0.5;
  }
  if ((drawFlags & 2) != 0) rgb = vec3(1.0) - rgb;
  fragColor = vec4(rgb, base.a);
}
