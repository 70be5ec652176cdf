#pragma once
// A duel ready to start: the game manager in Play, a runner root with CharController,
// EndGameController and FailController, its model playing a small controller with the states
// the duel asks for, a head bar and a straight finish path along z. Frames are 1/60 s, so every
// figure below is the same on any machine.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/endgame/EndGameController.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "game/runner/FailController.h"
#include "sdk/data/DataModel.h"
#include "tests/support/TempStore.h"

namespace endgametest {

/// A controller whose states are empty clips: enough to see which state was asked for.
inline std::shared_ptr<const engine::AnimatorController> StateRecorder(const std::vector<std::string>& names) {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  ctrl->name = "StateRecorder";
  engine::AnimatorController::Layer layer;
  layer.name = "Base Layer";
  layer.defaultState = names.front();
  for (const std::string& n : names) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = n;
    clip->length = 0.5f;
    engine::AnimatorController::State s;
    s.name = n;
    s.clip = clip;
    layer.states.push_back(s);
  }
  ctrl->layers.push_back(layer);
  return ctrl;
}

class DuelFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr float kPathLength = 200.0f;

  void SetUp() override {
    engine::Application::SetPlaying(true);
    engine::Input::Reset();
    manager = world.Create("GameManager")->AddComponent<GameManager>();

    engine::GameObject* root = world.Create("Runner");
    runner = root->AddComponent<CharController>();
    duel = root->AddComponent<EndGameController>();
    fail = root->AddComponent<FailController>();
    fail->charController = runner;
    engine::GameObject* offset = world.Create("CharTransform");
    offset->transform().SetParent(&root->transform(), false);
    engine::GameObject* body = world.Create("Model");
    body->transform().SetParent(&offset->transform(), false);
    model = body->AddComponent<engine::Animator>();
    model->SetController(StateRecorder({"Idle", "Left", "Right", "Up", "Down", "Fall", "Stumble"}));
    runner->charTransform = &offset->transform();
    runner->charAnimator = model;
    runner->failController = fail;
    runner->endGameController = duel;

    engine::GameObject* bar = world.Create("HeadBar");
    bar->AddComponent<engine::RectTransform>();
    headBar = bar->AddComponent<engine::Image>();

    path = std::make_shared<engine::BezierPath>(std::vector<engine::PathPoint>{
        engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, kPathLength * 0.5f}, engine::Vector3{0, 0, kPathLength}});
    Frames(1);  // wake everything; the game manager's start-up runs here
    GameManager::gameState = GameStates::Play;
    levelBefore = KiteSDK::DataModel::CurrentLevel().Value();
  }
  void TearDown() override { engine::Application::SetPlaying(false); }

  /// One frame; `feed` sends this frame's pointer events first.
  void Frame(const std::function<void()>& feed = {}) {
    engine::Input::BeginFrame();
    if (feed) feed();
    world.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  /// Frames for `seconds` of game time (at time scale 1).
  void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  void Start(float fill, float dist, int step) {
    headBar->SetFillAmount(fill);
    duel->ActivateEndGame(path, model, headBar, dist, step);
  }

  // Pointer events at height 500 px.
  static void Down(float x) { engine::Input::PointerDown(0, {x, 500.0f}); }
  static void Move(float x) { engine::Input::PointerMove(0, {x, 500.0f}); }
  static void Up(float x) { engine::Input::PointerUp(0, {x, 500.0f}); }
  /// A whole swipe from `from` by `dx` pixels over three frames.
  void Swipe(float from, float dx) {
    Frame([&] { Down(from); });
    Frame([&] { Move(from + dx); });
    Frame([&] { Up(from + dx); });
  }

  /// How many results were recorded since SetUp: every SetSuccess advances the level counter.
  int ResultsRecorded() const { return KiteSDK::DataModel::CurrentLevel().Value() - levelBefore; }

  testsupport::TempStore store;
  engine::World world;
  GameManager* manager = nullptr;
  CharController* runner = nullptr;
  EndGameController* duel = nullptr;
  FailController* fail = nullptr;
  engine::Animator* model = nullptr;
  engine::Image* headBar = nullptr;
  std::shared_ptr<const engine::BezierPath> path;
  int levelBefore = 0;
};

}  // namespace endgametest
