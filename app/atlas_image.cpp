/*
 * Packs rectangles into one pixel buffer on horizontal shelves and remembers which rows still have
 * to be sent to the texture. Allocate only reserves a place, Write copies pixels into it and
 * widens the dirty rows, and ClearDirty empties that span after an upload. Reset starts the
 * shelves again, so regions handed out before it no longer own their pixels.
 */
#include "app/atlas_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Tolvane::App {

AtlasImage::AtlasImage(int width, int height, int channels)
    : _width(width), _height(height), _channels(channels) {
  if (width <= 0 || height <= 0 || (channels != 1 && channels != 4))
    throw std::invalid_argument("bad atlas size");
  _pixels.assign(static_cast<std::size_t>(width) * height * channels, 0);
  _dirtyEnd = height;  // the first upload sends everything
}

std::optional<AtlasRegion> AtlasImage::Allocate(int width, int height) {
  if (width <= 0 || height <= 0 || width + 2 > _width) return std::nullopt;
  // The shortest shelf that takes the region without wasting more than a third of its height.
  Shelf* best = nullptr;
  for (Shelf& shelf : _shelves) {
    // For a height of 12 this takes shelves 12 to 18 high (12 + 4 + 2).
    if (shelf.height < height || shelf.height > height + height / 3 + 2) continue;
    // One pixel stays free on the right, so linear filtering at a region's edge does not blend in
    // its neighbour.
    if (shelf.nextX + width + 1 > _width) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    if (_nextShelfY + height + 1 > _height) return std::nullopt;
    _shelves.push_back({_nextShelfY, height, 1});
    _nextShelfY += height + 1;
    best = &_shelves.back();
  }
  const AtlasRegion region{best->nextX, best->y, width, height};
  best->nextX += width + 1;
  return region;
}

void AtlasImage::Write(const AtlasRegion& region, const std::uint8_t* source, int sourceStride) {
  const std::size_t rowBytes = static_cast<std::size_t>(region.width) * _channels;
  for (int row = 0; row < region.height; ++row) {
    std::memcpy(Pixel(region.x, region.y + row), source + static_cast<std::size_t>(row) * sourceStride,
                rowBytes);
  }
  MarkDirty(region);
}

void AtlasImage::MarkDirty(const AtlasRegion& region) {
  if (!IsDirty()) {
    _dirtyBegin = region.y;
    _dirtyEnd = region.y + region.height;
  } else {
    // One span covers all writes: rows 2 to 5 and then 40 to 50 become 2 to 50.
    _dirtyBegin = std::min(_dirtyBegin, region.y);
    _dirtyEnd = std::max(_dirtyEnd, region.y + region.height);
  }
}

void AtlasImage::Reset() {
  _shelves.clear();
  _nextShelfY = 1;
  std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
  _dirtyBegin = 0;
  _dirtyEnd = _height;
}

void AtlasImage::ClearDirty() { _dirtyBegin = _dirtyEnd = 0; }

}  // namespace Tolvane::App
