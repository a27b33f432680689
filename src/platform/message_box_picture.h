#pragma once
// What a message box shows: its text wrapped to the box beside the error or
// information mark, and the OK button in a strip below.
#include <string_view>

#include "platform/message_box.h"
#include "platform/message_box_canvas.h"
#include "platform/message_box_font.h"
#include "platform/message_box_layout.h"

namespace orvo::platform {

class BoxPicture {
 public:
  BoxPicture(std::string_view utf8Text, MessageIcon icon, BoxFont& font);

  const BoxLayout& layout() const { return layout_; }
  const BoxCanvas& canvas() const { return canvas_; }
  // Draws the whole box; a pressed button looks pushed in.
  void paint(bool buttonPressed);

 private:
  void paintMark();
  void paintButton(bool pressed);

  MessageIcon icon_;
  BoxFont& font_;
  BoxLayout layout_;
  BoxCanvas canvas_;
};

}  // namespace orvo::platform
