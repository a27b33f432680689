#version 330 core
// The exact pixel test of an ellipse, in integers: pixel (px, py) belongs
// when |dx| <= rx, |dy| <= ry and dx^2 ry^2 <= rx^2 (ry^2 - dy^2). Radii are
// at most 65535, so every square fits 32 bits and each product is taken in
// 64 (two words); up to 255 the products fit 32 bits themselves.
in vec4 vertexColor;
in vec2 picturePosition;
flat in ivec2 ellipseCentre;
flat in ivec2 ellipseRadii;
flat in int ringWidth;
// Set when every sample of a multisampled picture runs this shader at its
// own place: the test then takes that place, not the pixel, so that edge
// pixels are partly covered.
uniform bool perSample;
out vec4 fragColor;

// a * b as (high word, low word).
uvec2 wideProduct(uint a, uint b) {
  uint aLow = a & 0xFFFFu, aHigh = a >> 16, bLow = b & 0xFFFFu, bHigh = b >> 16;
  uint low = aLow * bLow;
  uint across1 = aHigh * bLow, across2 = aLow * bHigh;
  uint high = aHigh * bHigh + (across1 >> 16) + (across2 >> 16);
  uint sum = low + (across1 << 16);
  high += sum < low ? 1u : 0u;
  low = sum;
  sum = low + (across2 << 16);
  high += sum < low ? 1u : 0u;
  return uvec2(high, sum);
}

bool notAbove(uvec2 a, uvec2 b) { return a.x < b.x || (a.x == b.x && a.y <= b.y); }

bool inside(ivec2 offset, ivec2 radii) {
  uvec2 d = uvec2(abs(offset)), r = uvec2(radii);
  if (d.x > r.x || d.y > r.y) return false;
  uint ry2 = r.y * r.y;
  if (r.x <= 255u && r.y <= 255u) return d.x * d.x * ry2 <= r.x * r.x * (ry2 - d.y * d.y);
  return notAbove(wideProduct(d.x * d.x, ry2), wideProduct(r.x * r.x, ry2 - d.y * d.y));
}

// The same ellipse for a place between pixel centres: pixel (px, py) is
// the square from (px, py) to (px + 1, py + 1), so the centre pixel's middle
// lies half a pixel in. A radius below half a pixel counts as half, so that
// a thin ellipse does not fall between the samples.
void testSample() {
  vec2 offset = picturePosition - 0.5 - vec2(ellipseCentre);
  vec2 outer = offset / max(vec2(ellipseRadii), vec2(0.5));
  if (dot(outer, outer) > 1.0) discard;
  vec2 radii = vec2(ellipseRadii - ivec2(ringWidth));
  if (ringWidth > 0 && radii.x > 0.0 && radii.y > 0.0) {
    vec2 inner = offset / radii;
    if (dot(inner, inner) <= 1.0) discard;
  }
}

void main() {
  if (perSample) {
    testSample();
    fragColor = vertexColor;
    return;
  }
  ivec2 offset = ivec2(floor(picturePosition)) - ellipseCentre;
  if (!inside(offset, ellipseRadii)) discard;
  ivec2 inner = ellipseRadii - ivec2(ringWidth);
  if (ringWidth > 0 && inner.x >= 0 && inner.y >= 0 && inside(offset, inner)) discard;
  fragColor = vertexColor;
}
