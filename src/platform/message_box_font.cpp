#include "platform/message_box_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

#include "platform/message_box_canvas.h"

namespace orvo::platform {
namespace {

// Glyphs from outlines only: a face's own bitmaps differ between versions.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

// Hiragana "a" and the kanji "day": a face with both draws Japanese text.
bool coversJapanese(FcPattern* match) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
         FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x65E5);
}

// fontconfig's choice for a family with Japanese asked for; empty when its
// choice cannot draw Japanese.
bool findJapaneseFace(const char* family, std::string& file, int& index) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  const bool found = coversJapanese(match) &&
                     FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  if (found) {
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

struct BoxFont::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

BoxFont::BoxFont() : library_(std::make_unique<Library>()) {
  std::string file;
  int index = 0;
  // The proportional gothic is closest to the face of the boxes that the
  // games were made with; any Japanese sans-serif face will do instead.
  if (!FcInit() || !(findJapaneseFace("IPAPGothic", file, index) ||
                     findJapaneseFace("sans-serif", file, index))) {
    return;
  }
  if (FT_Init_FreeType(&library_->library) != 0) return;
  if (FT_New_Face(library_->library, file.c_str(), index, &library_->face) != 0 ||
      FT_Set_Pixel_Sizes(library_->face, 0, kPixelSize) != 0) {
    if (library_->face) FT_Done_Face(library_->face);
    library_->face = nullptr;
    return;
  }
  const FT_Size_Metrics& metrics = library_->face->size->metrics;
  const int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
  const int descent = static_cast<int>((-metrics.descender + 63) >> 6);
  // Japanese text wants air between its lines.
  lineHeight_ = std::max(ascent + descent, kPixelSize * 11 / 8);
  baseline_ = (lineHeight_ - ascent - descent) / 2 + ascent;
}

BoxFont::~BoxFont() = default;

bool BoxFont::ready() const { return library_->face != nullptr; }

int BoxFont::advance(char32_t c) {
  if (!ready()) return 0;
  auto it = advances_.find(c);
  if (it != advances_.end()) return it->second;
  FT_Face face = library_->face;
  int width = 0;
  if (FT_Load_Char(face, c, kLoadFlags) == 0) {
    width = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
  advances_.emplace(c, width);
  return width;
}

int BoxFont::draw(BoxCanvas& canvas, int x, int lineTop, char32_t c, std::uint32_t rgb) {
  if (!ready()) return 0;
  FT_Face face = library_->face;
  if (FT_Load_Char(face, c, kLoadFlags | FT_LOAD_RENDER) != 0) return 0;
  const FT_GlyphSlot glyph = face->glyph;
  const FT_Bitmap& bitmap = glyph->bitmap;
  // Outlines render top row first; anything else is not ours to read.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch >= static_cast<int>(bitmap.width)) {
    const int left = x + glyph->bitmap_left;
    const int top = lineTop + baseline_ - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* coverage = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      for (unsigned col = 0; col < bitmap.width; ++col) {
        canvas.blend(left + static_cast<int>(col), top + static_cast<int>(row), coverage[col] / 255.0,
                     rgb);
      }
    }
  }
  return advance(c);
}

}  // namespace orvo::platform
