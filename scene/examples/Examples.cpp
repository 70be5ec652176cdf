/*
 * Keeps one table that pairs each example's name with a function that creates it. Names and Make
 * both read this table, so an example added there is listed and can be created without further
 * changes.
 */
#include "scene/examples/Examples.h"

#include <functional>
#include <utility>

#include "scene/examples/AnimatorEventsExample.h"
#include "scene/examples/ParticlesExample.h"
#include "scene/examples/RagdollExample.h"
#include "scene/examples/RenderToTextureExample.h"
#include "scene/examples/RichTextExample.h"
#include "scene/examples/TriggersExample.h"

namespace {
using Factory = std::function<std::unique_ptr<Example>()>;

// The lambda captures nothing and hides T behind the common Factory type, so no example is
// constructed until its entry is called.
template <class T>
std::pair<std::string, Factory> Entry(const char* name) {
  return {name, [] { return std::make_unique<T>(); }};
}

const std::vector<std::pair<std::string, Factory>>& Catalogue() {
  static const std::vector<std::pair<std::string, Factory>> catalogue = {
      Entry<TriggersExample>("triggers"),
      Entry<RagdollExample>("ragdoll"),
      Entry<AnimatorEventsExample>("animator-events"),
      Entry<RichTextExample>("rich-text"),
      Entry<RenderToTextureExample>("render-to-texture"),
      Entry<ParticlesExample>("particles"),
  };
  return catalogue;
}
}  // namespace

const std::vector<std::string>& Examples::Names() {
  // Filled once, on the first call, in the table's order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, make] : Catalogue()) out.push_back(name);
    return out;
  }();
  return names;
}

std::unique_ptr<Example> Examples::Make(const std::string& name, const std::string& contentDir) {
  for (const auto& [n, make] : Catalogue())
    if (n == name) {
      // The folder is set after construction, so an example can use contentDir in Build but not in
      // its constructor.
      std::unique_ptr<Example> example = make();
      example->contentDir = contentDir;
      return example;
    }
  return nullptr;
}
