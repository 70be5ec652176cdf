/*
 * Writes and reads RGBA8 pictures through libpng's simplified interface. Failures return false,
 * with a reason in `error` if the caller passed one.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, const PngImage& image, std::string* error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  // libpng is not told the buffer's length, so it is checked here first. The factors are widened
  // before multiplying, as an int product could overflow.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    if (error) *error = "empty picture";
    return false;
  }
  if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    if (error) *error = std::string("cannot write ") + path + ": " + img.message;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, PngImage& out, std::string* error) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    if (error) *error = std::string("cannot read ") + path + ": " + img.message;
    return false;
  }
  // Set after the header is read and before the size is computed: PNG_IMAGE_SIZE depends on it,
  // and libpng converts the file's pixels to it.
  img.format = PNG_FORMAT_RGBA;
  // `out` is changed from here on, even if decoding then fails.
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    if (error) *error = std::string("cannot decode ") + path + ": " + img.message;
    png_image_free(&img);
    return false;
  }
  return true;
}

}  // namespace engine
