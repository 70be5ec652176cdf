/*
 * Colour arithmetic on plain float values, usable in constant expressions except for Lerp. The
 * operators work on all four components, alpha included, and never clamp, so sums and scaled
 * colours can leave 0..1.
 */
#pragma once
#include <cstdint>

namespace engine {

/// A colour with components in 0..1, in sRGB as authored.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  /// From 0xRRGGBB (alpha 1).
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r = 1, g = 128/255
    // (about 0.502), b = 0. Bits above the low 24 are ignored, and alpha is taken as passed.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
  }
  static Color Lerp(Color x, Color y, float t) {
    // Clamping keeps the result between x and y; a NaN factor fails both tests and passes through.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
