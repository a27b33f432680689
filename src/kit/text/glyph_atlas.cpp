#include "kit/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace orvo::kit {
namespace {

constexpr int kGap = 1;  // blank texels right of and below every glyph

// Twice `side`, at most `largest`.
int doubled(int side, int largest) { return side > largest / 2 ? largest : side * 2; }

// The side of a new page that holds `needed` texels: a power of two from
// the smallest side on, at most `largest`.
int firstSide(int needed, int largest) {
  int side = GlyphAtlas::kSmallestSide;
  while (side < needed && side < largest) side = doubled(side, largest);
  return std::min(side, largest);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int channels, int largestWidth, int largestHeight)
    : channels_(std::max(channels, 1)),
      largestWidth_(std::max(largestWidth, 1)),
      largestHeight_(std::max(largestHeight, 1)) {}

bool GlyphAtlas::place(int width, int height, AtlasPlace& out) {
  if (width <= 0 || height <= 0) return false;
  if (width > largestWidth_ - kGap || height > largestHeight_ - kGap) return false;
  if (pages_.empty()) addPage(width + kGap, height + kGap);
  // Ends: growth is bounded, and a glyph always fits a page made for it.
  while (!placeOnShelves(width, height, out)) {
    if (!growLastPage(width, height)) addPage(width + kGap, height + kGap);
  }
  return true;
}

// A shelf fits a glyph that is not much lower than it, so that short glyphs
// do not waste tall shelves.
bool GlyphAtlas::suits(const Shelf& shelf, int height) {
  return height + kGap <= shelf.height && height * 4 >= shelf.height * 3;
}

// On a shelf of the last page, or on a new shelf below them.
bool GlyphAtlas::placeOnShelves(int width, int height, AtlasPlace& out) {
  for (Shelf& shelf : shelves_) {
    if (suits(shelf, height) && placeOnShelf(shelf, width, out)) return true;
  }
  const AtlasPage& last = pages_.back();
  if (width + kGap > last.width || usedHeight_ + height + kGap > last.height) return false;
  shelves_.push_back({pageCount() - 1, usedHeight_, height + kGap, 0});
  usedHeight_ += height + kGap;
  return placeOnShelf(shelves_.back(), width, out);
}

bool GlyphAtlas::placeOnShelf(Shelf& shelf, int width, AtlasPlace& out) {
  if (shelf.nextX + width + kGap > page(shelf.page).width) return false;
  out.page = shelf.page;
  out.x = shelf.nextX;
  out.y = shelf.y;
  shelf.nextX += width + kGap;
  return true;
}

// Doubles the last page one way for a glyph that found no room: wider when
// the glyph is wider than the page, or when a shelf of its height waits and
// the page is no wider than tall (or can grow no taller); else taller, for
// a new shelf. False when neither would help.
bool GlyphAtlas::growLastPage(int width, int height) {
  AtlasPage& last = pages_.back();
  const bool canWiden = last.width < largestWidth_, canHeighten = last.height < largestHeight_;
  const bool shelfWaits = std::any_of(shelves_.begin(), shelves_.end(),
                                      [&](const Shelf& shelf) { return suits(shelf, height); });
  if (canWiden &&
      (width + kGap > last.width || (shelfWaits && (last.width <= last.height || !canHeighten)))) {
    enlarge(last, doubled(last.width, largestWidth_), last.height);
    return true;
  }
  if (canHeighten && width + kGap <= last.width) {
    enlarge(last, last.width, doubled(last.height, largestHeight_));
    return true;
  }
  return false;
}

// Texels keep their row and column, so placed glyphs keep their places.
void GlyphAtlas::enlarge(AtlasPage& page, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * channels_, 0);
  const std::size_t oldRow = static_cast<std::size_t>(page.width) * channels_;
  const std::size_t newRow = static_cast<std::size_t>(width) * channels_;
  for (int y = 0; y < page.height; ++y) {
    std::memcpy(pixels.data() + newRow * y, page.pixels.data() + oldRow * y, oldRow);
  }
  page.pixels = std::move(pixels);
  page.width = width;
  page.height = height;
  page.resized = true;
}

void GlyphAtlas::addPage(int width, int height) {
  AtlasPage page;
  page.width = firstSide(width, largestWidth_);
  page.height = firstSide(height, largestHeight_);
  page.pixels.assign(static_cast<std::size_t>(page.width) * page.height * channels_, 0);
  pages_.push_back(std::move(page));
  shelves_.clear();
  usedHeight_ = 0;
}

void GlyphAtlas::write(const AtlasPlace& at, int width, int height, const std::uint8_t* rows,
                       std::size_t rowBytes) {
  if (at.page < 0 || at.page >= pageCount() || width <= 0 || height <= 0) return;
  AtlasPage& p = page(at.page);
  if (at.x < 0 || at.y < 0 || at.x + width > p.width || at.y + height > p.height) return;
  const std::size_t texelRow = static_cast<std::size_t>(width) * channels_;
  for (int row = 0; row < height; ++row) {
    std::uint8_t* to =
        p.pixels.data() + (static_cast<std::size_t>(at.y + row) * p.width + at.x) * channels_;
    std::memcpy(to, rows + row * rowBytes, texelRow);
  }
  if (p.dirtyTop == p.dirtyBottom) {
    p.dirtyTop = at.y;
    p.dirtyBottom = at.y + height;
  } else {
    p.dirtyTop = std::min(p.dirtyTop, at.y);
    p.dirtyBottom = std::max(p.dirtyBottom, at.y + height);
  }
}

bool GlyphAtlas::dirty() const {
  return std::any_of(pages_.begin(), pages_.end(),
                     [](const AtlasPage& p) { return p.resized || p.dirtyTop != p.dirtyBottom; });
}

void GlyphAtlas::markUploaded() {
  for (AtlasPage& p : pages_) {
    p.resized = false;
    p.dirtyTop = p.dirtyBottom = 0;
  }
}

void GlyphAtlas::markLost() {
  for (AtlasPage& p : pages_) p.resized = true;
}

std::size_t GlyphAtlas::bytes() const {
  std::size_t total = 0;
  for (const AtlasPage& p : pages_) total += p.pixels.size();
  return total;
}

}  // namespace orvo::kit
