#pragma once
// The kit's fonts: faces found by name with fontconfig and opened with
// SDL2_ttf. The FontTable owns every font, the default one included; the
// glyph renderer later keeps what it builds per font in the record.
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "kit/sdl/live_table.h"

namespace orvo::sdl {

struct FontRecord {
  struct Close {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  };
  std::unique_ptr<TTF_Font, Close> font;
  std::string file;  // the font file that fontconfig chose
  int size = 0;      // pixels
  int thickness = 0;
  int fontType = 0;  // the kit's font-type code, as created
};

class FontTable {
 public:
  // The face used when a name is unknown here: most games ask for faces
  // of Windows, and their texts are Japanese.
  static constexpr const char* kFallbackFace = "IPAGothic";
  static constexpr int kDefaultSize = 16;
  // Sizes below 1 get the default size; larger ones than this are cut to it.
  static constexpr int kLargestSize = 1024;

  FontTable() = default;
  ~FontTable();
  FontTable(const FontTable&) = delete;
  FontTable& operator=(const FontTable&) = delete;

  // A handle, or -1 when no font file can be found or opened.
  int create(const char* sjisFace, int size, int thickness, int fontType);
  const FontRecord* find(int handle) const { return live_.find(handle); }
  int count() const { return live_.count(); }

  // The fallback face at the default size, opened on first use; null when
  // no font can be opened at all.
  const FontRecord* defaultFont();

 private:
  std::unique_ptr<FontRecord> open(const std::string& utf8Face, int size);

  bool ttfStarted_ = false;
  LiveTable<FontRecord> live_;
  std::unique_ptr<FontRecord> default_;
};

// The font file (and face index within it) for a face name: the face itself
// when fontconfig knows a family of that name (case and blanks ignored),
// else the fallback face, else fontconfig's best face for Japanese. False
// when there is no font at all.
bool findFontFile(const std::string& utf8Face, std::string& file, int& index);

}  // namespace orvo::sdl
