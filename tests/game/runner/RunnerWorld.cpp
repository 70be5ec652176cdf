/*
 * Builds a runner scene and drives it frame by frame. The constructor creates the game manager,
 * runner and camera, joins a straight track to a finish path and runs one frame of zero length.
 * The touch helpers write short scripts, and Frame feeds the due events to the input before it
 * advances the world. StartScreen and then FirstTouch bring the runner into play; `now` is the
 * clock that frames and scripts share.
 */
#include "tests/game/runner/RunnerWorld.h"

#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/runner/CharController.h"
#include "game/runner/SmoothCamFollower.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/FinishLinePrefab.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/runner/CameraRig.h"
#include "scene/runner/RunnerPrefab.h"
#include "scene/track/TrackPrefabs.h"

namespace runnertest {

namespace {
// The worlds share one library object, so a change made to it in one test would be seen by later
// tests.
std::shared_ptr<engine::AnimationLibrary> Content() {
  // Loaded once per test program: the content does not change between tests.
  static std::shared_ptr<engine::AnimationLibrary> lib = [] {
    auto l = std::make_shared<engine::AnimationLibrary>();
    l->LoadDirectory(std::string(COURTDASH_SOURCE_DIR) + "/content/anim");
    return l;
  }();
  return lib;
}
}  // namespace

RunnerWorld::RunnerWorld(float trackLength) {
  engine::Screen::Set(1080, 1920);
  world = std::make_unique<engine::World>();
  anims = Content();
  prefabs = std::make_unique<PrefabRegistry>();
  RegisterTrackPrefabs(*prefabs, anims);
  RegisterEndGamePrefabs(*prefabs, anims);
  RegisterFinishLinePrefab(*prefabs);

  engine::GameObject* gm = world->Create("GameManager");
  game = gm->AddComponent<GameManager>();
  runnerRoot = BuildRunner(*world, *anims);
  runner = runnerRoot->GetComponent<CharController>();
  camera = BuildCameraRig(*world, *runnerRoot)->GetComponent<SmoothCamFollower>();
  // Linked before the first frame below, because the game manager's start-up runs in that frame.
  game->charC = runner;
  track = std::make_shared<engine::BezierPath>(
      std::vector<engine::PathPoint>{engine::Vector3(0, 0, 0), engine::Vector3(0, 0, trackLength)});
  runner->bezierPath = track;
  // Starts where the track ends, so the runner passes from one path to the other without a jump.
  runner->finishPath = std::make_shared<engine::BezierPath>(
      std::vector<engine::PathPoint>{engine::Vector3(0, 0, trackLength), engine::Vector3(0, 0, trackLength + 120.0f)});
  // The game manager's start-up runs in the first frame (the frame time of a first frame is 0).
  engine::Input::BeginFrame();
  world->Frame(0.0);
}

RunnerWorld::~RunnerWorld() {
  // The world goes first, while the prefabs and animations it was built from still exist; by
  // member order they would be destroyed before it. The input state is static and would otherwise
  // carry over into the next test.
  world.reset();
  engine::Input::Reset();
}

void RunnerWorld::StartScreen() {
  runner->bezierPath = track;
  runner->OnLevelInit();
  game->ChangeGameState(GameStates::BeforeStart);
}

// Replaces the running script: events not yet fed are lost, so TouchDown and Release need a Frame
// between them.
void RunnerWorld::Touches(const std::string& script) {
  script_ = engine::TouchScript::Parse(script, "test touches");
  scriptStart_ = now;
}

void RunnerWorld::TouchDown(float x, float y) {
  std::ostringstream s;
  s << "0 " << x << ' ' << y << " down\n";
  Touches(s.str());
}

void RunnerWorld::DragTo(float x, float y) {
  std::ostringstream s;
  s << "0 " << x << ' ' << y << " move\n";
  Touches(s.str());
}

// Lets go at the last known position, so the release itself adds no drag.
void RunnerWorld::Release() {
  const engine::Vector2 p = engine::Input::mousePosition();
  std::ostringstream s;
  s << "0 " << p.x << ' ' << p.y << " up\n";
  Touches(s.str());
}

void RunnerWorld::FirstTouch() {
  TouchDown(540, 500);
  Frame();
  Release();
  Frame();
}

void RunnerWorld::Frame() {
  engine::Input::BeginFrame();
  // The small addition makes up for rounding in the summed frame times: an event at 0.05 s must
  // come with the frame that starts 3/60 s in, not one later.
  script_.Feed(now - scriptStart_ + 1e-9);
  now += kFrame;
  world->Frame(kFrame);
}

void RunnerWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Rounds to the nearest frame: 0.25 s gives about 15.5, cut to 15, where a quotient just under 15
// would otherwise lose a frame.
void RunnerWorld::Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

engine::GameObject* RunnerWorld::Place(const std::string& prefab, float z, float x) {
  engine::GameObject* g = prefabs->Build(prefab, *world, nullptr);
  g->transform().SetPosition({x, 0.0f, z});
  return g;
}

engine::Animator* RunnerWorld::ActiveAnimator() const { return runner->GetCurrentAnimator(); }

std::string RunnerWorld::ActiveState() const {
  engine::Animator* a = ActiveAnimator();
  return a ? a->currentStateName() : std::string();
}

int RunnerWorld::ActiveModel() const {
  engine::Animator* a = ActiveAnimator();
  for (int i = 0; i < 5; ++i)
    if (engine::GameObject* m = runner->chars[static_cast<std::size_t>(i)].Get())
      if (a && &a->gameObject() == m) return i;
  return -1;
}

}  // namespace runnertest
