/*
 * Converts engine texts from UTF-8 to the kit's Shift-JIS before showing message boxes, and
 * converts game file names back to UTF-8 for stderr.
 */
#include "engine/message.h"

#include <string>

#include "platform/codepage.h"

namespace orvo {

std::string kitText(std::string_view utf8Text) { return platform::utf8ToSjis(utf8Text); }

void showBox(Kit& kit, std::string_view utf8Text, std::string_view utf8Caption, MessageIcon icon) {
  std::string text = kitText(utf8Text);
  std::string caption = kitText(utf8Caption);
  kit.showMessageBox(text.c_str(), caption.c_str(), icon);
}

std::string shownName(std::string_view sjisName) {
  std::string name = platform::sjisToUtf8(sjisName);
  for (char& c : name) {
    // Compared as unsigned, so UTF-8 multibyte bytes (0x80 and up) pass untouched; only ASCII
    // controls and DEL become '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return name;
}

void showLineError(Kit& kit, std::string_view utf8Text, int lineNumber) {
  std::string text(utf8Text);
  // Appended with no separator: the caller's text must end in its own line break.
  text += "行番号：";
  text += std::to_string(lineNumber);
  showBox(kit, text, kErrorCaption, MessageIcon::Error);
}

}  // namespace orvo
