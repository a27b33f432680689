#pragma once
// Texts in an archive's code page, walked character by character, so that a
// trail byte of a double-byte character is never taken for '\' or '/' and is
// never upper-cased.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvo::archive {

// The code page of archives whose header names none that is known: the kit's
// character code page.
inline constexpr int kKitCodePage = 932;

// UTF-32 as archives number it.
inline constexpr int kArchiveUtf32Le = 32766;
inline constexpr int kArchiveUtf32Be = 32767;

bool IsArchiveCodePage(std::uint64_t codePage);

struct ArchiveChar {
  std::uint32_t value;  // the code unit of a one-unit character; kMultiUnit otherwise
  std::size_t length;   // bytes; 0 at the end of the text (end or a NUL character)
};
inline constexpr std::uint32_t kMultiUnit = 0xFFFFFFFF;

// The character at byte `pos`.
ArchiveChar NextArchiveChar(int codePage, std::string_view text, std::size_t pos);

// Appends the character at `pos` with 'a' to 'z' upper-cased.
void AppendUpperChar(int codePage, std::string_view text, std::size_t pos, ArchiveChar c, std::string& out);

// An ASCII text in the code page (one character per byte of `ascii`).
std::string AsciiInCodePage(int codePage, std::string_view ascii);

// Text up to its end or its NUL character.
std::string_view UntilNul(int codePage, std::string_view text);

// Conversions between UTF-16 and an archive code page.
bool Utf16ToArchiveText(std::u16string_view text, int codePage, std::string& out);
bool ArchiveTextToUtf16(std::string_view text, int codePage, std::u16string& out);
// Between two archive (or Windows) code pages.
bool ConvertArchiveText(std::string_view text, int fromCodePage, int toCodePage, std::string& out);

}  // namespace orvo::archive
