#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA8 picture, rows from the top.
struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const {
    return rgba.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

/// Writes `image` as a PNG; false (with the reason in `error`) when it cannot.
bool WritePng(const std::string& path, const PngImage& image, std::string* error = nullptr);
bool ReadPng(const std::string& path, PngImage& out, std::string* error = nullptr);

}  // namespace engine
