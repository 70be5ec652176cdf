/*
 * Turns a feedback kind into a caption and a colour on one shared text. A request must pass the
 * play-state check, then for some kinds a minimum gap on the real clock; list-based kinds then
 * take the next caption in rotation. A newer caption simply replaces the one on screen. Init hides
 * the text and rewinds the end-game rotation, while the other rotations carry on where they were.
 */
#include "game/ui/FeedbackManager.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

void FeedbackManager::Awake() {
  if (instance && instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  const double now = engine::Time::realtimeSinceStartup();
  // Starting at now rather than 0 makes the gaps count from creation: a first AnkleBreak is
  // refused for 8 seconds.
  lastSurePositive = lastSureNegative = lastSureAnkleBreak = now;
}

void FeedbackManager::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the registered one's pointer.
  if (instance == this) instance = nullptr;
}

void FeedbackManager::Init() {
  if (engine::Text* text = feedbackText.Get()) {
    // Show never restores the scale, so growing the text again is left to the pop that activation
    // starts.
    text->transform().SetLocalScale(engine::Vector3::zero());
    text->gameObject().SetActive(false);
  }
  endgameCounter = 0;
}

// Hands out the caption at index and steps it round the list: with 3 texts, index 2 gives the last
// one and becomes 0. The result refers into the list, or to a static empty string for an empty
// list, so it outlives the call.
const std::string& FeedbackManager::Next(const std::vector<std::string>& texts, int& index) {
  static const std::string none;
  if (texts.empty()) return none;
  if (index < 0 || index >= static_cast<int>(texts.size())) index = 0;
  const std::string& caption = texts[static_cast<std::size_t>(index)];
  index = (index + 1) % static_cast<int>(texts.size());
  return caption;
}

void FeedbackManager::GiveFeedback(Feedback feedback) {
  if (GameManager::gameState != GameStates::Play) return;
  const double now = engine::Time::realtimeSinceStartup();
  switch (feedback) {
    case Feedback::Positive:
      // A refused request leaves before the stamp and the rotation change, so it neither lengthens
      // the wait nor skips a caption.
      if (now - lastSurePositive < 3.0) return;
      lastSurePositive = now;
      Show(Next(positiveTexts, positiveSira), 0, 1, 0);
      break;
    case Feedback::Negative:
      if (now - lastSureNegative < 1.5) return;
      lastSureNegative = now;
      Show(Next(negativeTexts, negativeSira), 1, 0, 0);
      break;
    case Feedback::Posterize:
      Show(Next(posterizeTexts, posterizeSira), 1, 0, 1);
      break;
    case Feedback::AnkleBreak:
      if (now - lastSureAnkleBreak < 8.0) return;
      lastSureAnkleBreak = now;
      Show("脚踝骨折!", 1, 0, 1);
      break;
    case Feedback::Oley:
      // Shares its stamp with Positive but needs a shorter gap: 2 seconds after a Positive an Oley
      // passes, and the next Positive then waits 3 seconds from that Oley.
      if (now - lastSurePositive < 1.5) return;
      lastSurePositive = now;
      // Hidden first so its pop starts again even while the last one still shows.
      if (engine::Text* text = feedbackText.Get()) text->gameObject().SetActive(false);
      Show(Next(endgameTexts, endgameCounter), 0, 1, 0);
      break;
    case Feedback::OOley:
      Show("结束", 1, 0, 1);
      break;
    case Feedback::HoopBreak:
      Show("PERFECT FLIGHT", 1, 0, 1);
      break;
    case Feedback::Fever:
      Show(Next(feverTexts, feverSira), 1, 0, 1);
      break;
  }
}

void FeedbackManager::Show(const std::string& caption, float r, float g, float b) {
  engine::Text* text = feedbackText.Get();
  if (!text) return;
  text->SetText(caption);
  text->SetColor(engine::Color(r, g, b, 1.0f));
  text->gameObject().SetActive(true);
}
