#pragma once
// The catalogue of example scenes, by the name `--example` takes.
#include <memory>
#include <string>
#include <vector>

#include "scene/examples/Example.h"

class Examples {
 public:
  /// Every example's name, in the order --help lists them.
  static const std::vector<std::string>& Names();
  /// A new example of that name reading authored data from `contentDir`, or null when there is none.
  static std::unique_ptr<Example> Make(const std::string& name, const std::string& contentDir);
};
