// Fonts: creation by face name, and the default font.
#include "kit/sdl/fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "kit/sdl/sdl_kit_impl.h"
#include "platform/codepage.h"

namespace orvo::sdl {
namespace {

// Lets a unique_ptr destroy fontconfig patterns, so every early return in matchFamily frees what
// it made.
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// fontconfig's best match for a family that covers Japanese.
Pattern matchFamily(const std::string& utf8Face) {
  if (!FcInit()) return nullptr;
  Pattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  // An empty face adds no family, so only the language steers the match. findFontFile relies on
  // this for its last resort.
  if (!utf8Face.empty()) {
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Face.c_str()));
  }
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  // Config and default substitution come before FcFontMatch, so aliases and default properties are
  // filled in first.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // The caller owns the returned pattern, and the query pattern is freed on return. The result is
  // null when fontconfig matches nothing.
  return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

// Family names compare as fontconfig compares them: blanks and the case of
// ASCII letters do not count.
bool sameFamily(const char* a, const char* b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  while (true) {
    while (*a == ' ') ++a;
    while (*b == ' ') ++b;
    // Blanks are skipped on both sides before each comparison, so "IPA Gothic" equals "ipagothic".
    // The end test after the comparison stops at the shared terminator.
    if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) return false;
    if (!*a) return true;
    ++a;
    ++b;
  }
}

// fontconfig always answers with some font: it is the face asked for only
// when one of its family names is that name.
bool namesFamily(FcPattern* match, const std::string& utf8Face) {
  FcChar8* family = nullptr;
  // A font may list several family names. Each index is tried until fontconfig reports no more.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (sameFamily(reinterpret_cast<const char*>(family), utf8Face.c_str())) return true;
  }
  return false;
}

bool fileOf(FcPattern* match, std::string& file, int& index) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || !path) return false;
  file = reinterpret_cast<const char*>(path);
  // A font without an index entry takes face 0 of its file.
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return true;
}

}  // namespace

bool findFontFile(const std::string& utf8Face, std::string& file, int& index) {
  // The face asked for comes first, then the fallback. An empty name is skipped, and a match
  // counts only when it really names that face.
  for (const std::string& face : {utf8Face, std::string(FontTable::kFallbackFace)}) {
    if (face.empty()) continue;
    Pattern match = matchFamily(face);
    if (match && namesFamily(match.get(), face) && fileOf(match.get(), file, index)) return true;
  }
  // The last resort is whatever font fontconfig prefers for Japanese, under any name.
  Pattern match = matchFamily("");
  return match && fileOf(match.get(), file, index);
}

FontTable::~FontTable() {
  // Every font closes before the library that opened it.
  live_.clear();
  default_.reset();
  if (ttfStarted_) TTF_Quit();
}

std::unique_ptr<FontRecord> FontTable::open(const std::string& utf8Face, int size) {
  // SDL2_ttf starts on the first open and is stopped only by the destructor.
  if (!ttfStarted_) {
    if (TTF_Init() != 0) return nullptr;
    ttfStarted_ = true;
  }
  std::string file;
  int index = 0;
  if (!findFontFile(utf8Face, file, index)) return nullptr;
  // For example, sizes 0 and -5 become 16, and 2000 becomes 1024.
  size = size < 1 ? kDefaultSize : std::min(size, kLargestSize);
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, index);
  if (!font) return nullptr;
  auto record = std::make_unique<FontRecord>();
  record->font.reset(font);
  record->file = std::move(file);
  record->size = size;
  return record;
}

int FontTable::create(const char* sjisFace, int size, int thickness, int fontType) {
  // A null face reads as empty, so the search goes straight to the fallback face.
  std::unique_ptr<FontRecord> record = open(platform::sjisToUtf8(sjisFace ? sjisFace : ""), size);
  if (!record) return -1;
  // Thickness and font type are only recorded here. Opening uses the face and size alone.
  record->thickness = thickness;
  record->fontType = fontType;
  return live_.add(std::move(record));
}

const FontRecord* FontTable::defaultFont() {
  // A failed open leaves default_ null, so each later call tries again.
  if (!default_) default_ = open(kFallbackFace, kDefaultSize);
  return default_.get();
}

int SdlKit::createFont(const char* sjisFace, int size, int thickness, int fontType) {
  return fonts_.create(sjisFace, size, thickness, fontType);
}

}  // namespace orvo::sdl
