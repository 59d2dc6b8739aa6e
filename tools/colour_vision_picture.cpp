// Shows a picture as a player with deuteranopia or protanopia sees it:
//   colour_vision_picture deuteranopia|protanopia IN.png OUT.png
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/colour_vision.h"

namespace {

using namespace Tolvane::Tools::ColourVision;

// Returns the exit status, so main can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "colour_vision_picture: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: colour_vision_picture deuteranopia|protanopia IN.png OUT.png");
  const std::string kind = argv[1];
  if (kind != "deuteranopia" && kind != "protanopia")
    return Fail("unknown kind '" + kind + "' (deuteranopia or protanopia)");
  const Matrix& matrix = kind == "deuteranopia" ? DEUTERANOPIA : PROTANOPIA;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[2])) return Fail(std::string(argv[2]) + ": " + image.message);
  // The format must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and
  // png_image_finish_read converts whatever the file holds to four 8-bit channels.
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    return Fail(std::string(argv[2]) + ": " + image.message);
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const Rgb seen = Simulate({pixels[i] / 255.0, pixels[i + 1] / 255.0, pixels[i + 2] / 255.0}, matrix);
    // Adding 0.5 rounds to the nearest byte, as the cast alone would cut 127.9 down to 127. ToSrgb
    // has already clamped to 0..1, so the result fits a byte. The alpha at i + 3 stays as read.
    for (std::size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<png_byte>(seen[c] * 255.0 + 0.5);
  }
  // The image still carries the size and format from reading, so the buffer is written back in the
  // same layout.
  if (!png_image_write_to_file(&image, argv[3], 0, pixels.data(), 0, nullptr))
    return Fail(std::string(argv[3]) + ": " + image.message);
  return 0;
}
