#pragma once
// The kit's fonts: faces found by name with fontconfig and drawn with
// FreeType. A font is a chain of faces at one pixel size: the face the
// script asked for, then a face with Japanese glyphs, then whatever face
// fontconfig finds for a character that none of them has, so that no text
// shows boxes. Each font keeps its own glyph atlas; the FontTable owns every
// font, the default one included, and the libraries that serve them.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/sdl/resources/live_table.h"
#include "kit/text/glyph_atlas.h"
#include "kit/text/glyph_raster.h"

namespace orvo::sdl {

// A face in a font file.
struct FaceFile {
  std::string file;
  int index = 0;
  bool operator==(const FaceFile&) const = default;
};

// The face for a name: the family itself when fontconfig knows one of that
// name (case and blanks ignored); for a Windows Japanese face the installed
// face nearest to it; else fontconfig's nearest face that has Japanese
// glyphs. False when there is no font at all.
bool findFontFile(const std::string& utf8Face, std::string& file, int& index);
// A face of the same family with bold strokes, when one is installed.
std::optional<FaceFile> findBoldFace(const FaceFile& regular);
// Some installed face with a glyph for `codePoint`.
std::optional<FaceFile> findFaceWith(char32_t codePoint);

// A glyph ready to draw: where its texels are and where they go relative to
// the pen at the top of the line.
struct GlyphEntry {
  bool known = false;
  kit::AtlasPlace place;  // page -1: nothing to draw (a blank)
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap's top-left from the pen at the line's top
  int advance = 0;        // pixels to the next pen position
};

// A GL texture of one atlas page, as last uploaded.
struct GlyphPageTexture {
  unsigned name = 0;
  int width = 0, height = 0;
};

class FontLibrary;

class FontRecord {
 public:
  FontRecord(FontLibrary& library, FaceFile face, int size, int thickness, int fontType);
  ~FontRecord();
  FontRecord(const FontRecord&) = delete;
  FontRecord& operator=(const FontRecord&) = delete;

  // False when the font's own face did not open.
  bool opened() const { return !faces_.empty() && faces_.front().face; }
  // The glyph of a character, made and placed in the atlas on first use.
  const GlyphEntry& glyph(char32_t codePoint);
  // Whether the font's own face (not a fallback) has the character.
  bool ownFaceHas(char32_t codePoint) const;

  std::string file;  // the font file of the face asked for
  int size = 0;      // pixels: the height of a line
  int thickness = 0;
  int fontType = 0;  // the kit's font-type code, as created
  GlyphStyle style;
  kit::GlyphAtlas atlas;
  std::vector<GlyphPageTexture> textures;  // one per atlas page (glyph_textures.cpp)

 private:
  struct Face {
    FaceFile where;
    FT_Face face = nullptr;
  };
  struct Page {
    std::array<GlyphEntry, 256> entries;
  };
  GlyphEntry make(char32_t codePoint);
  // The first face of the chain with the character, growing the chain from
  // fontconfig; null when no installed face has it.
  FT_Face faceWith(char32_t codePoint, unsigned& glyphIndex);
  bool addFace(const FaceFile& where);

  FontLibrary& library_;
  std::vector<Face> faces_;
  int ascent_ = 0;  // the baseline's distance from the top of the line
  std::vector<std::unique_ptr<Page>> pages_;  // by code point / 256
  GlyphEntry none_;
};

// FreeType, fontconfig and what is found with them, shared by the fonts.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A face at `size` pixels a line; null when it does not open.
  FT_Face open(const FaceFile& where, int size);
  // findFaceWith, remembered per character.
  const std::optional<FaceFile>& faceWith(char32_t codePoint);
  // The face with Japanese glyphs that every font falls back to first.
  const std::optional<FaceFile>& japaneseFace();

 private:
  FT_Library freetype_ = nullptr;
  std::map<char32_t, std::optional<FaceFile>> coverage_;
  std::optional<std::optional<FaceFile>> japanese_;
};

class FontTable {
 public:
  // The face of the default font, and the one a Windows Japanese face
  // falls back to: most games ask for faces of Windows and their texts are
  // Japanese.
  static constexpr const char* kFallbackFace = "IPAGothic";
  static constexpr int kDefaultSize = 16;
  static constexpr int kDefaultType = 0x22;  // anti-aliased, fine
  // Sizes below 1 get the default size; larger ones than this are cut to it.
  static constexpr int kLargestSize = 1024;

  FontTable();
  ~FontTable();
  FontTable(const FontTable&) = delete;
  FontTable& operator=(const FontTable&) = delete;

  // A handle, or -1 when no font file can be found or opened.
  int create(const char* sjisFace, int size, int thickness, int fontType);
  FontRecord* find(int handle) { return live_.find(handle); }
  const FontRecord* find(int handle) const { return live_.find(handle); }
  int count() const { return live_.count(); }

  // The fallback face at the default size, opened on first use; null when
  // no font can be opened at all.
  FontRecord* defaultFont();
  // A script handle or kDefaultFont to its font; null for anything else.
  FontRecord* font(int handle);

  template <typename Visit>
  void forEach(Visit visit) {
    live_.forEach(visit);
    if (default_) visit(*default_);
  }

  // Texture uploads of glyph pages since the table was made (for tests
  // and benchmarks: drawing text already in the atlas uploads nothing).
  long uploads = 0;

 private:
  std::unique_ptr<FontRecord> open(const std::string& utf8Face, int size, int thickness,
                                   int fontType);

  std::unique_ptr<FontLibrary> library_;
  LiveTable<FontRecord> live_;
  std::unique_ptr<FontRecord> default_;
};

}  // namespace orvo::sdl
