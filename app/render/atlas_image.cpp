#include "app/render/atlas_image.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Tolvane::App {

AtlasImage::AtlasImage(int width, int height, int channels)
    : _width(width), _height(height), _channels(channels) {
  if (width <= 0 || height <= 0 || (channels != 1 && channels != 4))
    throw std::invalid_argument("bad atlas size");
  // calloc rather than a zero-filled vector: large blocks come as untouched zero pages.
  _pixels.reset(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(width) * height, channels)));
  if (!_pixels) throw std::bad_alloc();
}

std::optional<AtlasRegion> AtlasImage::Allocate(int width, int height) {
  if (width <= 0 || height <= 0 || width + 2 > _width) return std::nullopt;
  // The shortest shelf that takes the region without wasting more than a third of its height.
  Shelf* best = nullptr;
  for (Shelf& shelf : _shelves) {
    if (shelf.height < height || shelf.height > height + height / 3 + 2) continue;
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
  // With the empty row above and below, so filtering at the region's edge reads cleared texels
  // even where the texture was never sent before.
  const int begin = std::max(0, region.y - 1);
  const int end = std::min(_height, region.y + region.height + 1);
  if (!IsDirty()) {
    _dirtyBegin = begin;
    _dirtyEnd = end;
  } else {
    _dirtyBegin = std::min(_dirtyBegin, begin);
    _dirtyEnd = std::max(_dirtyEnd, end);
  }
}

void AtlasImage::Reset() {
  // Only the used rows hold anything; the texture keeps stale texels there until new regions
  // are written, and nothing samples outside a region.
  std::memset(_pixels.get(), 0,
              static_cast<std::size_t>(std::min(_nextShelfY, _height)) * _width * _channels);
  _shelves.clear();
  _nextShelfY = 1;
  ClearDirty();
}

void AtlasImage::ClearDirty() { _dirtyBegin = _dirtyEnd = 0; }

}  // namespace Tolvane::App
