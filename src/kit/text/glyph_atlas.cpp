#include "kit/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace orvo::kit {
namespace {

constexpr int kGap = 1;  // blank texels right of and below every glyph

}  // namespace

GlyphAtlas::GlyphAtlas(int channels, int pageWidth, int firstHeight, int largestHeight)
    : channels_(std::max(channels, 1)),
      pageWidth_(std::max(pageWidth, 1)),
      firstHeight_(std::clamp(firstHeight, 1, std::max(largestHeight, 1))),
      largestHeight_(std::max(largestHeight, 1)) {}

bool GlyphAtlas::place(int width, int height, AtlasPlace& out) {
  if (width <= 0 || height <= 0) return false;
  if (width + kGap > pageWidth_ || height + kGap > largestHeight_) return false;
  if (pages_.empty()) addPage();
  // A shelf fits a glyph that is not much lower than it, so that short
  // glyphs do not waste tall shelves.
  for (Shelf& shelf : shelves_) {
    if (height <= shelf.height && height * 4 >= shelf.height * 3 &&
        placeOnShelf(shelf, width, height, out)) {
      return true;
    }
  }
  if (!growOrAddPage(height + kGap)) return false;
  shelves_.push_back({pageCount() - 1, usedHeight_, height + kGap, 0});
  usedHeight_ += height + kGap;
  return placeOnShelf(shelves_.back(), width, height, out);
}

bool GlyphAtlas::placeOnShelf(Shelf& shelf, int width, int height, AtlasPlace& out) {
  if (shelf.nextX + width + kGap > pageWidth_ || height + kGap > shelf.height) return false;
  out.page = shelf.page;
  out.x = shelf.nextX;
  out.y = shelf.y;
  shelf.nextX += width + kGap;
  return true;
}

// Room for a new shelf `height` rows tall on the last page: the page grows
// by doubling, or a fresh page starts when it would pass the largest height.
bool GlyphAtlas::growOrAddPage(int height) {
  AtlasPage* last = &pages_.back();
  if (usedHeight_ + height > largestHeight_) {
    addPage();
    last = &pages_.back();
  }
  int newHeight = last->height;
  while (usedHeight_ + height > newHeight) newHeight = std::min(newHeight * 2, largestHeight_);
  if (newHeight != last->height) {
    // Rows are whole texel rows, so the texels placed so far stay put.
    last->pixels.resize(static_cast<std::size_t>(pageWidth_) * newHeight * channels_, 0);
    last->height = newHeight;
    last->resized = true;
  }
  return true;
}

void GlyphAtlas::addPage() {
  AtlasPage page;
  page.width = pageWidth_;
  page.height = firstHeight_;
  page.pixels.assign(static_cast<std::size_t>(pageWidth_) * firstHeight_ * channels_, 0);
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
