#include "kit/sdl/pmx_walk.h"

#include <cstring>

namespace orvo::sdl {
namespace {

// Index sizes from the header, in the order the header gives them.
struct IndexSizes {
  int vertex = 0, texture = 0, material = 0, bone = 0, morph = 0, rigidBody = 0;
};

class Walk {
 public:
  Walk(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool skip(std::size_t count) {
    if (count > size_ - at_) return false;
    at_ += count;
    return true;
  }
  bool byte(int& out) {
    if (at_ >= size_) return false;
    out = bytes_[at_++];
    return true;
  }
  bool int32(std::int32_t& out) {
    if (size_ - at_ < 4) return false;
    std::memcpy(&out, bytes_ + at_, 4);  // PMX is little-endian, as is every host the kit runs on
    at_ += 4;
    return true;
  }
  // A count of elements, each at least one byte long.
  bool count(std::int32_t& out) { return int32(out) && out >= 0 && static_cast<std::size_t>(out) <= size_ - at_; }
  bool text() {
    std::int32_t length = 0;
    return count(length) && skip(static_cast<std::size_t>(length));
  }
  bool texts(int n) {
    for (int i = 0; i < n; ++i) {
      if (!text()) return false;
    }
    return true;
  }
  std::size_t left() const { return size_ - at_; }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool indexSize(int size) { return size == 1 || size == 2 || size == 4; }

bool header(Walk& w, IndexSizes& sizes, int& extraUvs, float& version) {
  std::int32_t versionBits = 0;
  int globals = 0, encoding = 0;
  if (!w.skip(4) || !w.int32(versionBits) || !w.byte(globals) || globals < 8) return false;
  std::memcpy(&version, &versionBits, 4);
  int* fields[] = {&encoding, &extraUvs, &sizes.vertex, &sizes.texture,
                   &sizes.material, &sizes.bone, &sizes.morph, &sizes.rigidBody};
  for (int* field : fields) {
    if (!w.byte(*field)) return false;
  }
  if (!w.skip(static_cast<std::size_t>(globals - 8))) return false;
  return encoding <= 1 && extraUvs <= 4 && indexSize(sizes.vertex) && indexSize(sizes.texture) &&
         indexSize(sizes.material) && indexSize(sizes.bone) && indexSize(sizes.morph) &&
         indexSize(sizes.rigidBody) && w.texts(4);
}

bool vertices(Walk& w, const IndexSizes& sizes, int extraUvs) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  const std::size_t b = static_cast<std::size_t>(sizes.bone);
  for (std::int32_t i = 0; i < n; ++i) {
    int deform = 0;
    if (!w.skip(32 + 16 * static_cast<std::size_t>(extraUvs)) || !w.byte(deform)) return false;
    // One bone; two and a weight; four and four weights; two, a weight and
    // three vectors; four and four weights (dual quaternion).
    const std::size_t weights[] = {b, 2 * b + 4, 4 * b + 16, 2 * b + 4 + 36, 4 * b + 16};
    if (deform > 4 || !w.skip(weights[deform] + 4)) return false;
  }
  return true;
}

bool faces(Walk& w, const IndexSizes& sizes) {
  std::int32_t n = 0;
  return w.count(n) && w.skip(static_cast<std::size_t>(n) * static_cast<std::size_t>(sizes.vertex));
}

bool textures(Walk& w) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!w.text()) return false;
  }
  return true;
}

bool materials(Walk& w, const IndexSizes& sizes) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  const std::size_t t = static_cast<std::size_t>(sizes.texture);
  for (std::int32_t i = 0; i < n; ++i) {
    int sharedToon = 0;
    // Colours, flags and edge, then the texture, the sphere texture and its mode.
    if (!w.texts(2) || !w.skip(16 + 12 + 4 + 12 + 1 + 16 + 4 + 2 * t + 1) || !w.byte(sharedToon)) return false;
    if (!w.skip(sharedToon ? 1 : t) || !w.text() || !w.skip(4)) return false;
  }
  return true;
}

bool bones(Walk& w, const IndexSizes& sizes) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  const std::size_t b = static_cast<std::size_t>(sizes.bone);
  for (std::int32_t i = 0; i < n; ++i) {
    int low = 0, high = 0;
    if (!w.texts(2) || !w.skip(12 + b + 4) || !w.byte(low) || !w.byte(high)) return false;
    const int flags = low | high << 8;
    std::size_t rest = (flags & 0x0001) ? b : 12;  // tail: a bone or an offset
    if (flags & 0x0300) rest += b + 4;             // inherited rotation or move
    if (flags & 0x0400) rest += 12;                // fixed axis
    if (flags & 0x0800) rest += 24;                // local axes
    if (flags & 0x2000) rest += 4;                 // external parent
    if (!w.skip(rest)) return false;
    if (flags & 0x0020) {  // inverse kinematics and its links
      std::int32_t links = 0;
      if (!w.skip(b + 8) || !w.count(links)) return false;
      for (std::int32_t k = 0; k < links; ++k) {
        int limited = 0;
        if (!w.skip(b) || !w.byte(limited) || !w.skip(limited ? 24 : 0)) return false;
      }
    }
  }
  return true;
}

bool morphs(Walk& w, const IndexSizes& sizes) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  const std::size_t v = static_cast<std::size_t>(sizes.vertex), m = static_cast<std::size_t>(sizes.morph);
  // Offset sizes by morph type: group, vertex, bone, five UV kinds,
  // material, flip, impulse.
  const std::size_t offsets[] = {m + 4,  v + 12, static_cast<std::size_t>(sizes.bone) + 28, v + 16, v + 16,
                                 v + 16, v + 16, v + 16, static_cast<std::size_t>(sizes.material) + 113,
                                 m + 4,  static_cast<std::size_t>(sizes.rigidBody) + 25};
  for (std::int32_t i = 0; i < n; ++i) {
    int type = 0;
    std::int32_t count = 0;
    if (!w.texts(2) || !w.skip(1) || !w.byte(type) || type > 10 || !w.count(count)) return false;
    if (!w.skip(static_cast<std::size_t>(count) * offsets[type])) return false;
  }
  return true;
}

bool frames(Walk& w, const IndexSizes& sizes) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    std::int32_t count = 0;
    if (!w.texts(2) || !w.skip(1) || !w.count(count)) return false;
    for (std::int32_t k = 0; k < count; ++k) {
      int isMorph = 0;
      if (!w.byte(isMorph) || !w.skip(static_cast<std::size_t>(isMorph ? sizes.morph : sizes.bone))) return false;
    }
  }
  return true;
}

// Rigid bodies and joints: two texts and a fixed part each.
bool fixedElements(Walk& w, std::size_t fixed) {
  std::int32_t n = 0;
  if (!w.count(n)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!w.texts(2) || !w.skip(fixed)) return false;
  }
  return true;
}

}  // namespace

bool looksLikePmx(const std::uint8_t* bytes, std::size_t size) {
  return size >= 4 && std::memcmp(bytes, "PMX ", 4) == 0;
}

bool pmxSectionsFit(const std::uint8_t* bytes, std::size_t size) {
  if (!looksLikePmx(bytes, size)) return false;
  Walk w(bytes, size);
  IndexSizes sizes;
  int extraUvs = 0;
  float version = 0.0f;
  if (!header(w, sizes, extraUvs, version) || !vertices(w, sizes, extraUvs) || !faces(w, sizes) ||
      !textures(w) || !materials(w, sizes) || !bones(w, sizes) || !morphs(w, sizes) || !frames(w, sizes)) {
    return false;
  }
  const std::size_t r = static_cast<std::size_t>(sizes.rigidBody);
  if (!fixedElements(w, static_cast<std::size_t>(sizes.bone) + 83) || !fixedElements(w, 1 + 2 * r + 96)) {
    return false;
  }
  // Version 2.1 may end with soft bodies, which the model draw does not use;
  // their count is only held to the bytes left, each being over 100 long.
  std::int32_t softBodies = 0;
  if (version <= 2.0f || !w.int32(softBodies)) return true;
  return softBodies >= 0 && static_cast<std::size_t>(softBodies) <= w.left() / 100;
}

}  // namespace orvo::sdl
