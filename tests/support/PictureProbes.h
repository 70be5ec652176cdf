#pragma once
// Checks a program's screenshot against the landmarks it wrote beside it (`<png>.probes.json`,
// see scene/examples/ProbeSheet.h): each point or rectangle must show its named kind of colour.
// The kinds are wide enough to survive lighting and quality tiers, narrow enough that no two
// overlap.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace testsupport {

struct Rgb {
  int r, g, b;
};

/// Whether `c` is of `kind`; an unknown kind is an error of the caller (false, with `known`).
inline bool IsColourKind(const std::string& kind, Rgb c, bool* known = nullptr) {
  const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  if (known) *known = true;
  if (kind == "red") return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 50;
  if (kind == "green") return c.g > 110 && c.g > c.r + 40 && c.g > c.b + 20;
  if (kind == "blue") return c.b > 150 && c.b > c.r + 60 && c.b > c.g + 30;
  if (kind == "yellow") return c.r > 170 && c.g > 120 && c.b + 60 < c.g;
  if (kind == "white") return lo > 200;
  if (kind == "grey") return hi - lo < 45 && (c.r + c.g + c.b) / 3 > 90 && hi < 225;
  if (kind == "dark") return hi < 80;
  if (known) *known = false;
  return false;
}

/// The median colour of the 5 x 5 pixels around (x, y), robust to a stray edge.
inline Rgb MedianAt(const engine::PngImage& img, double x, double y) {
  std::vector<int> rs, gs, bs;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const std::uint8_t* p = img.At(std::clamp(static_cast<int>(x) + dx, 0, img.width - 1),
                                     std::clamp(static_cast<int>(y) + dy, 0, img.height - 1));
      rs.push_back(p[0]);
      gs.push_back(p[1]);
      bs.push_back(p[2]);
    }
  for (auto* v : {&rs, &gs, &bs}) std::nth_element(v->begin(), v->begin() + 12, v->end());
  return {rs[12], gs[12], bs[12]};
}

/// Every probe of the sheet that its pixels contradict, as "name: why"; `count` gets how many
/// probes there were.
inline std::vector<std::string> ProbeFailures(const engine::PngImage& img, const nlohmann::json& probes,
                                              std::size_t& count) {
  std::vector<std::string> out;
  count = probes.size();
  for (const auto& p : probes) {
    const std::string name = p["name"], kind = p["colour"];
    bool known = true;
    if (p.contains("at")) {
      const double x = p["at"][0], y = p["at"][1];
      if (!(x >= 0 && y >= 0 && x < img.width && y < img.height)) {
        out.push_back(name + ": off the picture");
        continue;
      }
      const Rgb c = MedianAt(img, x, y);
      if (!IsColourKind(kind, c, &known))
        out.push_back(name + ": should be " + kind + ", is (" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                      std::to_string(c.b) + ")");
    } else {
      const int x0 = p["region"][0], y0 = p["region"][1], w = p["region"][2], h = p["region"][3];
      const double min = p["min"];
      if (!(w > 0 && h > 0 && x0 >= 0 && y0 >= 0 && x0 + w <= img.width && y0 + h <= img.height)) {
        out.push_back(name + ": not a rectangle on the picture");
        continue;
      }
      int hits = 0;
      for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
          const std::uint8_t* px = img.At(x, y);
          hits += IsColourKind(kind, {px[0], px[1], px[2]}, &known) ? 1 : 0;
        }
      const double fraction = static_cast<double>(hits) / (w * h);
      if (fraction < min) out.push_back(name + ": " + kind + " in " + std::to_string(fraction * 100) + "% of it");
    }
    if (!known) out.push_back(name + ": no colour kind '" + kind + "'");
  }
  return out;
}

}  // namespace testsupport
