#pragma once
// Landmarks of a rendered example for the picture check: points and rectangles of the screen and
// the colour each must show, written as JSON in picture coordinates (pixels, origin top-left).
// Colours are named kinds ("red", "green", "blue", "yellow", "white", "grey", "dark"), so the
// check survives lighting and quality changes that keep the picture's meaning.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
}

class ProbeSheet {
 public:
  explicit ProbeSheet(const engine::Camera& camera) : camera_(camera) {}

  /// The point of the world must show `colour` where the camera puts it.
  void Point(const std::string& name, engine::Vector3 world, const std::string& colour);
  /// At least `minFraction` of the pixels of a screen rectangle (pixels, origin bottom-left, as
  /// RectTransform::ScreenRect gives it) must show `colour`.
  void Region(const std::string& name, engine::Rect screen, const std::string& colour, float minFraction);
  /// Region around a point of the world, `halfSize` pixels each way.
  void RegionAround(const std::string& name, engine::Vector3 world, float halfSize, const std::string& colour,
                    float minFraction);
  bool Write(const std::string& path) const;

 private:
  const engine::Camera& camera_;
  std::vector<std::string> entries_;  // JSON objects
};
