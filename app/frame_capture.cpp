#include "app/frame_capture.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include "app/png_encoder.h"

namespace Tolvane::App {

Image ReadFramebuffer(const GlApi& gl, PixelSize size) {
  Image image;
  image.width = size.width;
  image.height = size.height;
  if (size.width <= 0 || size.height <= 0) return image;
  const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.height));
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int row = 0; row < size.height; ++row) {
    std::memcpy(&image.rgba[static_cast<std::size_t>(row) * rowBytes],
                &bottomUp[static_cast<std::size_t>(size.height - 1 - row) * rowBytes], rowBytes);
  }
  // The picture is of what is seen: the window shows no transparency.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) throw std::runtime_error("no picture to write to " + path);
  const std::vector<std::uint8_t> png = EncodePng(image.width, image.height, image.rgba);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write the screenshot " + path);
}

}  // namespace Tolvane::App
