/*
 * Copies the framebuffer into a top-down RGBA image and saves such an image as a PNG.
 * ReadFramebuffer needs a current GL context and reads whatever framebuffer is bound for reading
 * at that moment; WritePng makes no GL calls. An image without pixels is returned quietly by the
 * first and refused with an exception by the second.
 */
#include "app/frame_capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace Tolvane::App {

Image ReadFramebuffer(const GlApi& gl, PixelSize size) {
  Image image;
  image.width = size.width;
  image.height = size.height;
  if (size.width <= 0 || size.height <= 0) return image;
  const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.height));
  // With a pack alignment of 8, a row 3 pixels wide would take 16 bytes instead of 12 and
  // ReadPixels would run past the buffer.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int row = 0; row < size.height; ++row) {
    // GL's first row is the bottom one: at height 3, row 0 is copied from row 2.
    std::memcpy(&image.rgba[static_cast<std::size_t>(row) * rowBytes],
                &bottomUp[static_cast<std::size_t>(size.height - 1 - row) * rowBytes], rowBytes);
  }
  // The picture is of what is seen: the window shows no transparency.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void WritePng(const std::string& path, const Image& image) {
  // Negative sizes are clamped before they become unsigned, where they would turn into huge
  // counts.
  const std::size_t bytes =
      static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
    throw std::runtime_error("no picture to write to " + path);
  }
  // The surface only borrows the pixels; SDL's surfaces take no const data, but nothing writes here.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!surface) throw std::runtime_error("cannot hold the screenshot " + path + ": " + SDL_GetError());
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error("cannot write the screenshot " + path + ": " + IMG_GetError());
  }
}

}  // namespace Tolvane::App
