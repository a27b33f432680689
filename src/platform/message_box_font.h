#pragma once
// The face that message boxes draw with: a Japanese face that fontconfig
// finds, drawn by FreeType into the box's own picture, so that boxes look
// the same whatever fonts the display server has.
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace orvo::platform {

class BoxCanvas;

class BoxFont {
 public:
  // Pixel height of the box's text.
  static constexpr int kPixelSize = 16;

  BoxFont();
  ~BoxFont();
  BoxFont(const BoxFont&) = delete;
  BoxFont& operator=(const BoxFont&) = delete;

  // False when no face could be found or opened: nothing would be readable.
  bool ready() const;

  int advance(char32_t c);
  int lineHeight() const { return lineHeight_; }
  // Distance from a line's top to its baseline.
  int baseline() const { return baseline_; }
  // Draws one character with its pen at (x, top of the line) and returns its advance.
  int draw(BoxCanvas& canvas, int x, int lineTop, char32_t c, std::uint32_t rgb);

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  std::unordered_map<char32_t, int> advances_;
  int lineHeight_ = 0;
  int baseline_ = 0;
};

}  // namespace orvo::platform
