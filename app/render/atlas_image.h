#pragma once
// A texture atlas in memory: pixels, a shelf packer, and the band of rows changed since the last
// upload. Sprites and glyphs are packed into atlases so the whole interface draws in one call.
//
// The pixels start as zero pages the system hands out untouched, so an atlas costs memory only
// for the rows its regions reach; uploads likewise send only rows that were written (with the
// empty row around each region), never the empty rest, which nothing samples.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace Tolvane::App {

struct AtlasRegion {
  int x = 0;
  int y = 0;  // row 0 is the top of the image
  int width = 0;
  int height = 0;
};

class AtlasImage {
 public:
  // channels: 4 for RGBA sprites, 1 for glyph coverage.
  AtlasImage(int width, int height, int channels);

  int Width() const { return _width; }
  int Height() const { return _height; }
  int Channels() const { return _channels; }
  const std::uint8_t* Data() const { return _pixels.get(); }
  std::uint8_t* Pixel(int x, int y) {
    return &_pixels[(static_cast<std::size_t>(y) * _width + x) * _channels];
  }

  // A free region of that size with a one-pixel empty gap around it (so filtering never picks up
  // a neighbour), or nothing when the atlas is full.
  std::optional<AtlasRegion> Allocate(int width, int height);
  // Copies rows of `channels`-sized pixels into a region and marks it for upload.
  void Write(const AtlasRegion& region, const std::uint8_t* source, int sourceStride);
  void MarkDirty(const AtlasRegion& region);
  // Forgets every region and clears the pixels.
  void Reset();
  // Rows from the top down to the last shelf's gap: the part that holds anything.
  int UsedRows() const { return _nextShelfY; }

  bool IsDirty() const { return _dirtyBegin < _dirtyEnd; }
  int DirtyBeginRow() const { return _dirtyBegin; }
  int DirtyEndRow() const { return _dirtyEnd; }
  void ClearDirty();

 private:
  struct Shelf {
    int y;
    int height;
    int nextX;
  };
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  int _width;
  int _height;
  int _channels;
  std::unique_ptr<std::uint8_t[], Free> _pixels;
  std::vector<Shelf> _shelves;
  int _nextShelfY = 1;
  int _dirtyBegin = 0;
  int _dirtyEnd = 0;
};

}  // namespace Tolvane::App
