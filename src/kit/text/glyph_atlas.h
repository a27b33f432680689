#pragma once
// The pixels of one font's glyphs, packed into pages that become textures.
// Glyphs go onto shelves (rows as tall as their tallest glyph), left to
// right, with a blank texel between neighbours so that no glyph samples
// another. A page starts as small as its first glyph allows and doubles in
// width or height as glyphs need room (placed glyphs keep their places and
// texels), so that its memory follows what is drawn; once it has reached
// the largest size, a new page starts. Nothing is ever removed: a glyph
// placed once stays until the font goes. What changed since the last upload
// is kept per page, so the texture side sends only new rows, and nothing
// once every glyph is placed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvo::kit {

struct AtlasPlace {
  int page = -1;
  int x = 0, y = 0;  // top-left texel
};

struct AtlasPage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // rows top first, `channels` bytes a texel
  // Rows [dirtyTop, dirtyBottom) hold texels not yet uploaded; `resized`:
  // the page's size changed (or it is new) since its last upload.
  int dirtyTop = 0, dirtyBottom = 0;
  bool resized = true;
};

class GlyphAtlas {
 public:
  // Pages start no smaller than this in either direction.
  static constexpr int kSmallestSide = 32;

  // Pages of at most largestWidth x largestHeight texels, `channels` bytes a
  // texel.
  GlyphAtlas(int channels, int largestWidth, int largestHeight);

  // A place for a glyph of width x height texels; false when it can never
  // fit (larger than a page). Zero-sized glyphs need no place.
  bool place(int width, int height, AtlasPlace& out);

  // Writes `height` rows of `width` texels from `rows` (each `rowBytes`
  // apart) at a place given by place().
  void write(const AtlasPlace& at, int width, int height, const std::uint8_t* rows,
             std::size_t rowBytes);

  int channels() const { return channels_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  AtlasPage& page(int index) { return pages_[static_cast<std::size_t>(index)]; }
  const AtlasPage& page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  // Whether any page has texels not yet uploaded.
  bool dirty() const;
  // Marks every page as uploaded.
  void markUploaded();
  // Marks every page as never uploaded (its texture is gone).
  void markLost();
  // Bytes held by the pages.
  std::size_t bytes() const;

 private:
  struct Shelf {
    int page = 0, y = 0, height = 0, nextX = 0;
  };
  static bool suits(const Shelf& shelf, int height);
  bool placeOnShelves(int width, int height, AtlasPlace& out);
  bool placeOnShelf(Shelf& shelf, int width, AtlasPlace& out);
  bool growLastPage(int width, int height);
  // To a size no smaller either way.
  void enlarge(AtlasPage& page, int width, int height);
  void addPage(int width, int height);

  int channels_, largestWidth_, largestHeight_;
  std::vector<AtlasPage> pages_;
  std::vector<Shelf> shelves_;  // of the last page only; older pages are full
  int usedHeight_ = 0;          // rows of the last page that shelves take
};

}  // namespace orvo::kit
