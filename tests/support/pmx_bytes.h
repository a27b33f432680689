#pragma once
// The smallest PMX 2.0 model that model readers accept: one triangle, one
// bone, one material that names a texture (or none), UTF-8 texts.
#include <cstdint>
#include <cstring>
#include <string>

namespace orvo::test {

// Where each section's element count lies in the file.
struct PmxCountOffsets {
  std::size_t vertices, faces, textures, materials, bones, morphs, frames, rigidBodies, joints;
};

inline std::string pmxTriangle(const std::string& texture, PmxCountOffsets* offsets = nullptr) {
  PmxCountOffsets at{};
  std::string out = "PMX ";
  auto f32 = [&out](float v) { char b[4]; std::memcpy(b, &v, 4); out.append(b, 4); };
  auto i32 = [&out](std::int32_t v) { char b[4]; std::memcpy(b, &v, 4); out.append(b, 4); };
  auto u8 = [&out](int v) { out.push_back(static_cast<char>(v)); };
  auto text = [&](const std::string& s) { i32(static_cast<std::int32_t>(s.size())); out += s; };
  f32(2.0f);
  u8(8);
  for (int g : {1, 0, 4, 4, 4, 4, 4, 4}) u8(g);  // UTF-8, no extra UVs, 4-byte indices
  for (const char* s : {"tri", "tri", "", ""}) text(s);
  const float corners[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  at.vertices = out.size();
  i32(3);
  for (const auto& p : corners) {
    for (float c : p) f32(c);
    for (float n : {0.0f, 0.0f, -1.0f}) f32(n);
    f32(p[0]);
    f32(1.0f - p[1]);
    u8(0);  // one bone's weight
    i32(0);
    f32(1.0f);  // edge scale
  }
  at.faces = out.size();
  i32(3);
  for (int index : {0, 1, 2}) i32(index);
  at.textures = out.size();
  i32(texture.empty() ? 0 : 1);
  if (!texture.empty()) text(texture);
  at.materials = out.size();
  i32(1);
  text("skin");
  text("skin");
  for (float c : {0.0f, 1.0f, 0.0f, 1.0f}) f32(c);      // diffuse: green
  for (float c : {0.0f, 0.0f, 0.0f, 5.0f}) f32(c);      // specular and its power
  for (float c : {0.2f, 0.2f, 0.2f}) f32(c);            // ambient
  u8(0);                                                // drawing flags
  for (float c : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f}) f32(c);  // edge colour and size
  i32(texture.empty() ? -1 : 0);  // texture
  i32(-1);                        // sphere texture
  u8(0);                          // sphere mode
  u8(1);                          // shared toon
  u8(0);
  text("");
  i32(3);  // indices painted with it
  at.bones = out.size();
  i32(1);
  text("root");
  text("root");
  for (float c : {0.0f, 0.0f, 0.0f}) f32(c);
  i32(-1);  // no parent
  i32(0);   // layer
  out.append(2, '\0');  // flags: tail given as an offset
  for (float c : {0.0f, 1.0f, 0.0f}) f32(c);
  for (std::size_t* section : {&at.morphs, &at.frames, &at.rigidBodies, &at.joints}) {
    *section = out.size();
    i32(0);
  }
  if (offsets) *offsets = at;
  return out;
}

}  // namespace orvo::test
