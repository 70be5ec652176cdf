/*
 * Collects expected colours as ready JSON objects and writes them out as one document. World
 * points are projected when they are added, so the camera must already be in its final pose by
 * then.
 */
#include "scene/examples/ProbeSheet.h"

#include <fstream>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"

namespace {
std::string Num(float v) { return std::to_string(v); }
}  // namespace

void ProbeSheet::Point(const std::string& name, engine::Vector3 world, const std::string& colour) {
  const engine::Vector3 s = camera_.WorldToScreenPoint(world);
  const float h = static_cast<float>(engine::Screen::height());
  // Screen y counts from the bottom and picture y from the top: at height 1920, y 500 becomes
  // 1420. Names go in unescaped, so they must hold no quotes.
  entries_.push_back("{\"name\": \"" + name + "\", \"at\": [" + Num(s.x) + ", " + Num(h - s.y) + "], \"colour\": \"" +
                     colour + "\"}");
}

void ProbeSheet::Region(const std::string& name, engine::Rect r, const std::string& colour, float minFraction) {
  const float h = static_cast<float>(engine::Screen::height());
  // The top edge is what gets flipped: y 30 with height 40 at 1920 gives 1850.
  entries_.push_back("{\"name\": \"" + name + "\", \"region\": [" + Num(r.x) + ", " + Num(h - r.yMax()) + ", " +
                     Num(r.width) + ", " + Num(r.height) + "], \"colour\": \"" + colour +
                     "\", \"min\": " + Num(minFraction) + "}");
}

void ProbeSheet::RegionAround(const std::string& name, engine::Vector3 world, float halfSize, const std::string& colour,
                              float minFraction) {
  const engine::Vector3 s = camera_.WorldToScreenPoint(world);
  // Stays in bottom-left coordinates, since Region does the flip.
  Region(name, engine::Rect{s.x - halfSize, s.y - halfSize, 2 * halfSize, 2 * halfSize}, colour, minFraction);
}

bool ProbeSheet::Write(const std::string& path) const {
  std::ofstream out(path);
  if (!out) return false;
  out << "{\n  \"width\": " << engine::Screen::width() << ", \"height\": " << engine::Screen::height()
      << ",\n  \"probes\": [\n";
  for (std::size_t i = 0; i < entries_.size(); ++i)
    out << "    " << entries_[i] << (i + 1 < entries_.size() ? ",\n" : "\n");
  out << "  ]\n}\n";
  return static_cast<bool>(out);
}
