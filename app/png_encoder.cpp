/*
 * Builds a PNG file in memory from RGBA pixels. EncodePng puts a filter byte before each row,
 * StoredZlib wraps those rows in uncompressed blocks, and PutChunk frames the result with a length
 * and a CRC. Numbers go out big-endian through PutBig32, except the block lengths inside the zlib
 * stream, which are little-endian.
 */
#include "app/png_encoder.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace Tolvane::App {

namespace {

// Works out eight shifts for each byte value ahead of time, so PngCrc32 can take a whole byte per
// step.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  PutBig32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  PutBig32(out, PngCrc32(std::span<const std::uint8_t>(out).subspan(typeAt)));
}

// The zlib stream of the filtered rows: a header, stored blocks of at most 65535 bytes, and the
// Adler-32 of the raw bytes.
std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> raw) {
  constexpr std::size_t MaxBlock = 65535;
  std::vector<std::uint8_t> out;
  // Each block costs five extra bytes, a flag byte and two 16-bit lengths. The spare 16 cover the
  // last partial block's five, the two header bytes and the four of the checksum.
  out.reserve(raw.size() + raw.size() / MaxBlock * 5 + 16);
  out.push_back(0x78);  // deflate, 32K window
  out.push_back(0x01);  // no preset dictionary; header check bits make 0x7801 divisible by 31
  std::uint32_t a = 1, b = 0;
  std::size_t offset = 0;
  // The body runs at least once, so empty input still gets a final block. For 80200 raw bytes it
  // writes blocks of 65535 and 14665 bytes, and only the second carries the last flag.
  do {
    const std::size_t length = std::min(MaxBlock, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(length);
    const auto nlen = static_cast<std::uint16_t>(~len);
    out.insert(out.end(), {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                           static_cast<std::uint8_t>(nlen), static_cast<std::uint8_t>(nlen >> 8)});
    for (std::size_t i = offset; i < offset + length; ++i) {
      a = (a + raw[i]) % 65521u;
      b = (b + a) % 65521u;
    }
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
               raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  // Both sums are kept below 65521, so b fits the upper 16 bits and a the lower.
  PutBig32(out, (b << 16) | a);
  return out;
}

}  // namespace

// Inverting on the way in and out lets a caller pass an earlier result as `crc` and carry on with
// the bytes that follow.
std::uint32_t PngCrc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  crc = ~crc;
  for (std::uint8_t byte : bytes) crc = CrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a PNG needs a positive width and height");
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (rgba.size() != rowBytes * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("the pixel buffer does not match the PNG's size");
  }
  // Each row starts with its filter type; 0 is none.
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    raw.push_back(0);
    const auto begin = rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
    raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(rowBytes));
  }

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace Tolvane::App
