#pragma once
// The feedback caption that pops up during play (a good or bad gate, a dunk, an ankle break...),
// rate-limited so it does not flicker.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Text;
}

class FeedbackManager : public engine::Component {
 public:
  enum class Feedback : std::int32_t {
    Positive = 0,
    Negative = 1,
    Posterize = 2,
    AnkleBreak = 3,
    Oley = 4,
    OOley = 5,
    HoopBreak = 6,
    Fever = 7,
  };

  /// The first one registers; a later one destroys its own object.
  static inline FeedbackManager* instance = nullptr;

  std::string TypeName() const override { return "FeedbackManager"; }

  engine::ComponentRef<engine::Text> feedbackText;  // on an object whose showing starts its pop
  std::vector<std::string> positiveTexts, negativeTexts, feverTexts, endgameTexts, posterizeTexts;
  int positiveSira = 0, negativeSira = 0, posterizeSira = 0, feverSira = 0, endgameCounter = 0;
  /// When each kind was last shown, in seconds of the real clock (synthetic when headless, so the
  /// limits hold the same on a loaded machine); start at creation.
  double lastSurePositive = 0.0, lastSureNegative = 0.0, lastSureAnkleBreak = 0.0;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  void GiveFeedback(Feedback feedback);

 private:
  void Show(const std::string& caption, float r, float g, float b);
  static const std::string& Next(const std::vector<std::string>& texts, int& index);
};
