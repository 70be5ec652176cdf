#pragma once
#include "engine/scene/ComponentRef.h"
#include "scene/examples/Example.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

/// One interface text with rich-text tags: coloured words, a line break and a larger second
/// line, in Latin and Chinese glyphs.
class RichTextExample : public Example {
 public:
  void Build(engine::World& world) override;
  void AddProbes(ProbeSheet& sheet) const override;
  std::vector<std::pair<std::string, bool>> Facts() const override;

 private:
  engine::ComponentRef<engine::Camera> camera_;
  engine::ComponentRef<engine::Text> text_;
};
