#pragma once
// The game's screens on one canvas: the counters, the start screen (level number, road-map strip,
// "tap to play" hint, booster button), the play HUD (feedback caption, power pop-ups, question
// panel, final-match banner), the rewarded-video placeholder, and the splash on top of it all.
namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace KiteSDK {
class AdManager;
}

class FeedbackManager;
class ResolutionManager;
class SplashScreenController;
class UICollectableController;
class UIController;
class UIManager;

struct GameUi {
  engine::GameObject* canvas = nullptr;
  UIManager* uiManager = nullptr;
  UIController* uiController = nullptr;
  UICollectableController* collectables = nullptr;
  FeedbackManager* feedback = nullptr;
  ResolutionManager* resolution = nullptr;
  SplashScreenController* splash = nullptr;
  engine::GameObject* startScreen = nullptr;
  engine::GameObject* tutorial = nullptr;       // the "tap to play" hint
  engine::GameObject* boosterButton = nullptr;  // a control: a touch on it does not start the level
  engine::Text* levelText = nullptr;
};

/// Builds the interface and its managers; the ad manager's placeholder panel is wired to `ads`.
GameUi BuildGameUi(engine::World& world, KiteSDK::AdManager& ads);

/// The splash screen (its own canvas, above everything) with its controller.
SplashScreenController* BuildSplash(engine::World& world);
