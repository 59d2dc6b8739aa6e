/*
 * Moves pictures between the framebuffer, memory and PNG files, with Image as the common form:
 * tightly packed RGBA, top row first. ReadFramebuffer turns OpenGL's bottom-up rows over to reach
 * that form, and WritePng and ReadPng pass it to libpng's simplified API, turning its failures
 * into exceptions.
 */
#include "app/render/frame_capture.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Tolvane::App {

Image ReadFramebuffer(const GlApi& gl, PixelSize size) {
  Image image;
  image.width = size.width;
  image.height = size.height;
  // An empty size gives an Image without pixels, which WritePng refuses.
  if (size.width <= 0 || size.height <= 0) return image;
  const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.height));
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  // OpenGL returns the bottom row first, so at height 3 the output rows 0, 1, 2 come from rows 2,
  // 1, 0.
  for (int row = 0; row < size.height; ++row) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(row) * rowBytes],
                &bottomUp[static_cast<std::size_t>(size.height - 1 - row) * rowBytes], rowBytes);
  }
  // The picture is of what is seen: the window shows no transparency.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void WritePng(const std::string& path, const Image& image) {
  // Negative sides count as 0 here, so they cannot wrap to a huge unsigned size.
  const std::size_t bytes =
      static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
    throw std::runtime_error("no picture to write to " + path);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), image.width * 4, nullptr) == 0) {
    const std::string why = png.message;
    png_image_free(&png);
    throw std::runtime_error("cannot write the screenshot " + path + ": " + why);
  }
}

Image ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    const std::string why = png.message;
    png_image_free(&png);
    throw std::runtime_error("cannot read the picture " + path + ": " + why);
  }
  // Set after the header is read and before the size is computed: it makes libpng convert any
  // source format to RGBA, and PNG_IMAGE_SIZE depends on it.
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), image.width * 4, nullptr) == 0) {
    const std::string why = png.message;
    png_image_free(&png);
    throw std::runtime_error("cannot read the picture " + path + ": " + why);
  }
  return image;
}

}  // namespace Tolvane::App
