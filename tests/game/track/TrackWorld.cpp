/*
 * Sets up the world in which track objects are tested and steps it frame by frame. The constructor
 * registers the prefabs that Build later draws on. AddRunner and StartRun both create and link a
 * manager and a runner, then run one zero-length frame before the runner's level start; the first
 * goes straight into play, while the second lays a path and feeds a touch. Screen, input and game
 * state are static, so they outlive the world, and the destructor puts the last two back for the
 * next test.
 */
#include "tests/game/track/TrackWorld.h"

#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/loop/Time.h"
#include "engine/path/BezierPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/runner/CameraRig.h"
#include "scene/runner/RunnerPrefab.h"
#include "scene/track/TrackPrefabs.h"

namespace tracktest {

std::shared_ptr<engine::AnimationLibrary> Anims() {
  static std::shared_ptr<engine::AnimationLibrary> lib = [] {
    auto l = std::make_shared<engine::AnimationLibrary>();
    l->LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    return l;
  }();
  return lib;
}

TrackWorld::TrackWorld() {
  engine::Screen::Set(1080, 1920);
  world = std::make_unique<engine::World>();
  prefabs = std::make_unique<PrefabRegistry>();
  RegisterTrackPrefabs(*prefabs, Anims());
}

TrackWorld::~TrackWorld() {
  // Members are destroyed in reverse order, which would take prefabs before world. The explicit
  // reset makes the world go first, and also before input and game state are put back.
  world.reset();
  engine::Input::Reset();
  GameManager::gameState = GameStates::Wait;
}

engine::GameObject* TrackWorld::Build(const std::string& prefab) { return prefabs->Build(prefab, *world, nullptr); }

void TrackWorld::AddRunner(int power) {
  game = world->Create("GameManager")->AddComponent<GameManager>();
  engine::GameObject* root = BuildRunner(*world, *Anims());
  runner = root->GetComponent<CharController>();
  BuildCameraRig(*world, *root);
  game->charC = runner;
  // The manager's start-up runs in the first frame.
  engine::Input::BeginFrame();
  world->Frame(0.0);
  runner->OnLevelInit();
  GameManager::gameState = GameStates::Play;
  runner->AddPower(power, false);
}

void TrackWorld::StartRun(float length) {
  game = world->Create("GameManager")->AddComponent<GameManager>();
  engine::GameObject* root = BuildRunner(*world, *Anims());
  runner = root->GetComponent<CharController>();
  BuildCameraRig(*world, *root);
  game->charC = runner;
  engine::Input::BeginFrame();
  world->Frame(0.0);
  runner->bezierPath = std::make_shared<engine::BezierPath>(
      std::vector<engine::PathPoint>{engine::Vector3(0, 0, 0), engine::Vector3(0, 0, length)});
  runner->OnLevelInit();
  game->ChangeGameState(GameStates::BeforeStart);
  // The first touch, down and up, as the player gives it.
  engine::TouchScript touch = engine::TouchScript::Parse("0 540 500 down\n0.05 540 500 up\n", "first touch");
  for (double now = 0.0; now < 0.1; now += kFrame) {
    engine::Input::BeginFrame();
    // The small offset makes up for rounding in the summed clock: the fourth pass stands at about
    // 0.05, and a sum just below it would otherwise hold back the touch's release for one more
    // frame.
    touch.Feed(now + 1e-9);
    world->Frame(kFrame);
  }
}

engine::Collider& TrackWorld::Toucher(const std::string& tag) {
  // A reference to the member pointer, so the object created on the first call is found again by
  // later ones.
  engine::GameObject*& g = tag == "Player" ? player_ : other_;
  if (!g) {
    g = world->Create(tag == "Player" ? "Toucher" : "Other");
    g->SetTag(tag);
    // Far from everything, so the physics step never pairs it with a track trigger by itself.
    g->transform().SetPosition({500, -50, 500});
    g->AddComponent<engine::BoxCollider>();
  }
  return *g->GetComponent<engine::Collider>();
}

void TrackWorld::Frame() {
  engine::Input::BeginFrame();
  world->Frame(kFrame);
}

void TrackWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

}  // namespace tracktest
