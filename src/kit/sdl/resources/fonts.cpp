// Fonts: creation by face name, the default font, and the libraries behind
// them. fontconfig is ended when the last font library goes, so that a run
// leaves nothing of it behind.
#include "kit/sdl/resources/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "kit/kit.h"
#include "platform/codepage.h"

namespace orvo::sdl {
namespace {

int liveLibraries = 0;

// Thickness 0 to 6 is the normal weight; each step above it adds stroke
// width, first through the family's bold face where it has one, up to 9.
// Thicknesses beyond that range weigh as its nearer end.
constexpr int kNormalThickness = 6;
constexpr int kHeaviestThickness = 9;

GlyphStyle styleOf(int fontType, int thickness, int size, bool boldFace) {
  GlyphStyle style;
  switch (fontType) {
    case 0x01: style.edged = true; break;
    case 0x02: style.antialiased = true; break;
    case 0x03: style.antialiased = style.edged = true; break;
    case 0x22: style.antialiased = style.fine = true; break;
    case 0x23: style.antialiased = style.fine = style.edged = true; break;
    default: break;  // plain one-bit glyphs
  }
  const int steps = std::clamp(thickness, kNormalThickness, kHeaviestThickness) -
                    kNormalThickness - (boldFace ? 1 : 0);
  // A step is a 32nd of the line height.
  if (steps > 0) style.embolden = static_cast<long>(steps) * size * 64 / 32;
  return style;
}

int powerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n && p < (1 << 20)) p *= 2;
  return p;
}

// Pages that may grow wide enough for a few dozen glyphs of the font's size.
kit::GlyphAtlas atlasFor(int size, const GlyphStyle& style) {
  const int cell = size + 4 + static_cast<int>(style.embolden >> 6);
  const int width = std::clamp(powerOfTwoAtLeast(cell * 32), 256, 4096);
  return kit::GlyphAtlas(glyphChannels(style), width, std::max(width, 2048));
}

}  // namespace

FontLibrary::FontLibrary() {
  ++liveLibraries;
  if (FT_Init_FreeType(&freetype_) != 0) freetype_ = nullptr;
}

FontLibrary::~FontLibrary() {
  if (freetype_) FT_Done_FreeType(freetype_);
  if (--liveLibraries == 0) FcFini();
}

FT_Face FontLibrary::open(const FaceFile& where, int size) {
  if (!freetype_) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(freetype_, where.file.c_str(), where.index, &face) != 0) return nullptr;
  // The size is the height of a line: ascender to descender.
  FT_Size_RequestRec request = {};
  request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
  request.height = static_cast<FT_Long>(size) * 64;
  if (!FT_IS_SCALABLE(face) || FT_Request_Size(face, &request) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

const std::optional<FaceFile>& FontLibrary::faceWith(char32_t codePoint) {
  auto found = coverage_.find(codePoint);
  if (found == coverage_.end()) found = coverage_.emplace(codePoint, findFaceWith(codePoint)).first;
  return found->second;
}

const std::optional<FaceFile>& FontLibrary::japaneseFace() {
  if (!japanese_) {
    FaceFile face;
    japanese_.emplace(findFontFile(FontTable::kFallbackFace, face.file, face.index)
                          ? std::optional<FaceFile>(face)
                          : std::nullopt);
  }
  return *japanese_;
}

FontRecord::FontRecord(FontLibrary& library, FaceFile face, int size, int thickness, int fontType)
    : file(face.file),
      size(size),
      thickness(thickness),
      fontType(fontType),
      atlas(1, 1, 1),
      library_(library) {
  std::optional<FaceFile> bold;
  if (thickness > kNormalThickness) bold = findBoldFace(face);
  style = styleOf(fontType, thickness, size, bold.has_value());
  atlas = atlasFor(size, style);
  if (!addFace(bold ? *bold : face)) return;
  const FT_Face own = faces_.front().face;
  ascent_ = static_cast<int>((FT_MulFix(own->ascender, own->size->metrics.y_scale) + 32) >> 6);
  if (const std::optional<FaceFile>& japanese = library_.japaneseFace()) addFace(*japanese);
}

FontRecord::~FontRecord() {
  for (Face& face : faces_) FT_Done_Face(face.face);
}

bool FontRecord::addFace(const FaceFile& where) {
  for (const Face& face : faces_) {
    if (face.where == where) return false;
  }
  FT_Face face = library_.open(where, size);
  if (!face) return false;
  faces_.push_back({where, face});
  return true;
}

bool FontRecord::ownFaceHas(char32_t codePoint) const {
  return opened() && FT_Get_Char_Index(faces_.front().face, codePoint) != 0;
}

FT_Face FontRecord::faceWith(char32_t codePoint, unsigned& glyphIndex) {
  for (const Face& face : faces_) {
    glyphIndex = FT_Get_Char_Index(face.face, codePoint);
    if (glyphIndex != 0) return face.face;
  }
  const std::optional<FaceFile>& other = library_.faceWith(codePoint);
  if (other && addFace(*other)) {
    glyphIndex = FT_Get_Char_Index(faces_.back().face, codePoint);
    if (glyphIndex != 0) return faces_.back().face;
  }
  return nullptr;
}

const GlyphEntry& FontRecord::glyph(char32_t codePoint) {
  const std::size_t pageIndex = codePoint >> 8;
  if (codePoint > 0x10FFFF || !opened()) return none_;
  if (pages_.size() <= pageIndex) pages_.resize(pageIndex + 1);
  if (!pages_[pageIndex]) pages_[pageIndex] = std::make_unique<Page>();
  GlyphEntry& entry = pages_[pageIndex]->entries[codePoint & 0xFF];
  if (!entry.known) entry = make(codePoint);
  return entry;
}

// Control characters take no room. A character that no installed face has
// shows the font's own sign for a missing glyph.
GlyphEntry FontRecord::make(char32_t codePoint) {
  GlyphEntry entry;
  entry.known = true;
  if (codePoint < 0x20 || codePoint == 0x7F) return entry;
  unsigned index = 0;
  FT_Face face = faceWith(codePoint, index);
  if (!face) face = faces_.front().face;
  GlyphBitmap bitmap;
  if (!rasterGlyph(face, index, style, bitmap)) return entry;
  entry.advance = bitmap.advance;
  entry.left = bitmap.left;
  entry.top = ascent_ - bitmap.rise;
  if (bitmap.width > 0 && bitmap.height > 0 &&
      atlas.place(bitmap.width, bitmap.height, entry.place)) {
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    atlas.write(entry.place, bitmap.width, bitmap.height, bitmap.texels.data(),
                static_cast<std::size_t>(bitmap.width) * atlas.channels());
  }
  return entry;
}

FontTable::FontTable() : library_(std::make_unique<FontLibrary>()) {}

FontTable::~FontTable() {
  // Every font closes before the libraries that opened it.
  live_.clear();
  default_.reset();
  library_.reset();
}

std::unique_ptr<FontRecord> FontTable::open(const std::string& utf8Face, int size, int thickness,
                                            int fontType) {
  FaceFile face;
  if (!findFontFile(utf8Face, face.file, face.index)) return nullptr;
  size = size < 1 ? kDefaultSize : std::min(size, kLargestSize);
  auto record = std::make_unique<FontRecord>(*library_, face, size, thickness, fontType);
  if (!record->opened()) return nullptr;
  return record;
}

int FontTable::create(const char* sjisFace, int size, int thickness, int fontType) {
  std::unique_ptr<FontRecord> record =
      open(platform::sjisToUtf8(sjisFace ? sjisFace : ""), size, thickness, fontType);
  return record ? live_.add(std::move(record)) : -1;
}

FontRecord* FontTable::defaultFont() {
  if (!default_) default_ = open(kFallbackFace, kDefaultSize, 0, kDefaultType);
  return default_.get();
}

FontRecord* FontTable::font(int handle) {
  return handle == kDefaultFont ? defaultFont() : live_.find(handle);
}

}  // namespace orvo::sdl
