#pragma once
// A PNG writer small enough to keep in the tree: 8-bit RGBA, no filtering, and the image data in
// stored (uncompressed) deflate blocks. Screenshots are for tests and people, not for shipping,
// so size matters less than having no dependency.
#include <cstdint>
#include <span>
#include <vector>

namespace Tolvane::App {

// rgba holds width * height pixels, rows from the top. Throws std::invalid_argument when the
// sizes do not match or are not positive.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

// The CRC-32 PNG chunks carry (the zlib/ISO polynomial), exposed for tests.
std::uint32_t PngCrc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace Tolvane::App
