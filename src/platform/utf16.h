#pragma once
// UTF-16 texts, the form in which file paths travel between the kit and the
// archive layer. Linux takes paths as UTF-8 bytes.
#include <string>
#include <string_view>

namespace orvo::platform {

// A lone surrogate or an invalid UTF-8 sequence becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

// Between UTF-16 and a text in a Windows code page (codepage.h). False when
// the code page is unknown or a character has no form in the target.
bool textToUtf16(std::string_view text, int codePage, std::u16string& out);
bool utf16ToText(std::u16string_view text, int codePage, std::string& out);

// Length of a NUL-terminated UTF-16 text; 0 for null.
size_t utf16Length(const char16_t* text);

}  // namespace orvo::platform
