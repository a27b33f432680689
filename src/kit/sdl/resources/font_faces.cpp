// Finding faces with fontconfig: by name, the nearest installed face for a
// Windows Japanese face, a bold face of a family, a face for a character.
#include <fontconfig/fontconfig.h>

#include <memory>

#include "kit/sdl/resources/fonts.h"

namespace orvo::sdl {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetFree {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

const FcChar8* fc(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// Hiragana "a" and the kanji "day": a face with both draws Japanese text.
bool hasJapanese(FcPattern* match) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
         FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x65E5);
}

// fontconfig's best match for a family (any when empty), preferring faces
// that cover Japanese.
Pattern matchFamily(const std::string& utf8Face, int weight = -1) {
  if (!FcInit()) return nullptr;
  Pattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  if (!utf8Face.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, fc(utf8Face.c_str()));
  if (weight >= 0) FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddString(pattern.get(), FC_LANG, fc("ja"));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

// Family names compare as fontconfig compares them: blanks and the case of
// ASCII letters do not count.
bool sameFamily(const char* a, const char* b) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  while (true) {
    while (*a == ' ') ++a;
    while (*b == ' ') ++b;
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
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (sameFamily(reinterpret_cast<const char*>(family), utf8Face.c_str())) return true;
  }
  return false;
}

bool fileOf(FcPattern* match, std::string& file, int& index) {
  FcChar8* path = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch || !path) return false;
  file = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return true;
}

bool findFamily(const std::string& family, std::string& file, int& index) {
  Pattern match = matchFamily(family);
  return match && namesFamily(match.get(), family) && fileOf(match.get(), file, index);
}

// The Japanese faces of Windows and the installed families nearest to each:
// fixed or proportional kana, gothic or mincho strokes.
struct WindowsFace {
  const char* name;
  const char* nearest;
};
constexpr WindowsFace kWindowsFaces[] = {
    {"ＭＳ ゴシック", "IPAGothic"},       {"MS Gothic", "IPAGothic"},
    {"MS UI Gothic", "IPAPGothic"},      {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},        {"メイリオ", "IPAPGothic"},
    {"Meiryo", "IPAPGothic"},            {"Meiryo UI", "IPAPGothic"},
    {"游ゴシック", "IPAPGothic"},         {"Yu Gothic", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},           {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},        {"MS PMincho", "IPAPMincho"},
    {"游明朝", "IPAPMincho"},             {"Yu Mincho", "IPAPMincho"},
};

}  // namespace

bool findFontFile(const std::string& utf8Face, std::string& file, int& index) {
  if (!utf8Face.empty() && findFamily(utf8Face, file, index)) return true;
  for (const WindowsFace& face : kWindowsFaces) {
    if (sameFamily(face.name, utf8Face.c_str()) && findFamily(face.nearest, file, index)) {
      return true;
    }
  }
  // fontconfig's own aliases know more names; only a face that draws
  // Japanese will do, as the texts of these games are Japanese.
  if (Pattern match = matchFamily(utf8Face);
      match && hasJapanese(match.get()) && fileOf(match.get(), file, index)) {
    return true;
  }
  if (findFamily(FontTable::kFallbackFace, file, index)) return true;
  Pattern match = matchFamily("");
  return match && fileOf(match.get(), file, index);
}

std::optional<FaceFile> findBoldFace(const FaceFile& regular) {
  if (!FcInit()) return std::nullopt;
  int count = 0;
  Pattern query(FcFreeTypeQuery(fc(regular.file.c_str()), regular.index, nullptr, &count));
  FcChar8* family = nullptr;
  if (!query || FcPatternGetString(query.get(), FC_FAMILY, 0, &family) != FcResultMatch) {
    return std::nullopt;
  }
  const std::string name = reinterpret_cast<const char*>(family);
  Pattern match = matchFamily(name, FC_WEIGHT_BOLD);
  int weight = 0;
  FaceFile bold;
  if (!match || !namesFamily(match.get(), name) ||
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
      weight < FC_WEIGHT_BOLD || !fileOf(match.get(), bold.file, bold.index) || bold == regular) {
    return std::nullopt;
  }
  return bold;
}

std::optional<FaceFile> findFaceWith(char32_t codePoint) {
  if (!FcInit()) return std::nullopt;
  Pattern pattern(FcPatternCreate());
  std::unique_ptr<FcCharSet, CharSetFree> chars(FcCharSetCreate());
  if (!pattern || !chars || !FcCharSetAddChar(chars.get(), codePoint)) return std::nullopt;
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetFree> sorted(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return std::nullopt;
  for (int i = 0; i < sorted->nfont; ++i) {
    FcCharSet* has = nullptr;
    FaceFile face;
    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
        FcCharSetHasChar(has, codePoint) && fileOf(sorted->fonts[i], face.file, face.index)) {
      return face;
    }
  }
  return std::nullopt;
}

}  // namespace orvo::sdl
