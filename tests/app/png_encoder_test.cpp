// The screenshot writer: a valid PNG whose stored blocks hold exactly the pixels given.
#include "app/png_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tolvane::App {
namespace {

// PNG numbers are big-endian: the bytes 0, 0, 0, 200 read as 200. Each of the top three bytes is
// widened to 32 bits before its shift, so a high bit never lands in the sign of an int. Nothing
// checks the range, so four bytes must remain from `at`.
std::uint32_t Big32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

// Holds copies of the type and the data; the length and the CRC are used up by the walk in Chunks
// and not kept.
struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Walks the chunks, checking each CRC.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> chunks;
  // The walk starts at 8 to skip the PNG signature, and ends when a step lands on or past the end
  // of the file.
  for (std::size_t at = 8; at < png.size();) {
    const std::uint32_t length = Big32(png, at);
    // The CRC covers the four type bytes and the data but not the length, hence the start at +4
    // and the size length + 4.
    const std::span<const std::uint8_t> typed(png.data() + at + 4, length + 4);
    EXPECT_EQ(PngCrc32(typed), Big32(png, at + 8 + length));
    chunks.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                      std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)});
    // Length, type and CRC take four bytes each around the data, so even an empty chunk moves the
    // walk on by 12.
    at += 12 + length;
  }
  return chunks;
}

// Undoes the stored deflate blocks.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& z) {
  std::vector<std::uint8_t> out;
  // The first two bytes are the zlib header, and the first block follows them.
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // Bit 0 of a block's first byte marks the last block. The bits above it hold the block type,
    // where 0 means stored, and the padding up to the next byte.
    last = z.at(at) & 1;
    EXPECT_EQ(z[at] >> 1, 0) << "stored blocks only";
    // Unlike PNG's own numbers, a stored block's length is little-endian, in 16 bits. Its
    // complement follows, so a length of 5 comes with 0xFFFA.
    const std::size_t length = z[at + 1] | (z[at + 2] << 8);
    EXPECT_EQ(length ^ 0xFFFFu, static_cast<std::size_t>(z[at + 3] | (z[at + 4] << 8)));
    out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + length);
    at += 5 + length;
  }
  EXPECT_EQ(at + 4, z.size()) << "the Adler-32 closes the stream";
  return out;
}

TEST(PngEncoder, CrcMatchesTheKnownCheckValue) {
  const std::string check = "123456789";
  EXPECT_EQ(PngCrc32(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())),
            0xCBF43926u);
}

TEST(PngEncoder, WritesTheHeaderAndEveryRowBehindItsFilterByte) {
  // 200x120 makes more than one 64 KiB stored block.
  const int w = 200, h = 120;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  // The values wrap at 256, and a row of 800 bytes shifts the pattern by 224, so neighbouring rows
  // differ and a swapped or repeated neighbour would show.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> png = EncodePng(w, h, rgba);
  ASSERT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  const std::vector<Chunk> chunks = Chunks(png);
  // The helper reads the pixels from chunks[1] alone, so the encoder has to put the whole
  // compressed stream into one chunk between the header and the end.
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(Big32(chunks[0].data, 0), 200u);
  EXPECT_EQ(Big32(chunks[0].data, 4), 120u);
  EXPECT_EQ(chunks[0].data[8], 8);  // bits per channel
  EXPECT_EQ(chunks[0].data[9], 6);  // RGBA
  EXPECT_EQ(chunks[2].type, "IEND");
  const std::vector<std::uint8_t> raw = Inflate(chunks[1].data);
  // Each row is 800 bytes of pixels and one filter byte: 120 * 801 = 96120 bytes, more than the
  // 65535 that one stored block can hold.
  ASSERT_EQ(raw.size(), static_cast<std::size_t>(h) * (w * 4 + 1));
  for (int row = 0; row < h; ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * (w * 4 + 1);
    // Filter 0 leaves a row as it is, which is why the bytes after it can be compared with the
    // input directly.
    ASSERT_EQ(raw[at], 0);
    ASSERT_TRUE(std::equal(raw.begin() + at + 1, raw.begin() + at + 1 + w * 4, rgba.begin() + row * w * 4));
  }
}

TEST(PngEncoder, RefusesSizesThatDoNotMatchThePixels) {
  // Four bytes are one RGBA pixel: 2x1 would need eight, 1x1 fits, and a width of 0 is refused as
  // well.
  const std::vector<std::uint8_t> four(4);
  EXPECT_THROW(EncodePng(0, 1, four), std::invalid_argument);
  EXPECT_THROW(EncodePng(2, 1, four), std::invalid_argument);
  EXPECT_NO_THROW(EncodePng(1, 1, four));
}

}  // namespace
}  // namespace Tolvane::App
