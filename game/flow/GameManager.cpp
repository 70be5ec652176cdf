#include "game/flow/GameManager.h"

#include <chrono>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/flow/EnviromentController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PendingGold.h"
#include "game/flow/ResolutionManager.h"
#include "game/runner/CharController.h"
#include "game/ui/FeedbackManager.h"
#include "game/ui/UICollectableController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIManager.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"
#include "sdk/motion/Helper.h"
#include "sdk/services/AdManager.h"
#include "sdk/services/Reward.h"

using KiteSDK::DataModel;

void GameManager::Awake() {
  if (instance && instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  registered_ = true;
  gameState = GameStates::Wait;
  KiteSDK::DataManipulation::Init();
  DataModel::IsUIActive().SetValue(1);
  BookGoldOfTheLastRun();
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::vector<GameManager::StartUpStep> GameManager::StartUpSteps() {
  // NOTE: the order is the contract: each manager may rely on every one before it being ready.
  // Managers the game does not have yet keep their place (an empty step) and join there.
  return {
      {"TargetFrameRate", [] { engine::Application::SetTargetFrameRate(60); }},
      {"RemoteConfigManager", {}},
      {"GameAnalytics", {}},
      {"AttributionManager", {}},
      {"SocialEventsManager", {}},
      {"AdManager",
       [] {
         if (KiteSDK::AdManager::instance) KiteSDK::AdManager::instance->Init();
       }},
      {"LocalNotiManager", {}},
      {"RatePromptManager", {}},
      {"FeedbackManager",
       [] {
         if (FeedbackManager::instance) FeedbackManager::instance->Init();
       }},
      {"ResolutionManager",
       [] {
         if (ResolutionManager::instance) ResolutionManager::instance->Init();
       }},
      {"LeaderboardManager", {}},
      {"LevelManager",
       [] {
         if (LevelManager::instance) LevelManager::instance->Init();
       }},
      {"UIManager",
       [] {
         if (UIManager::Instance) UIManager::Instance->Init();
       }},
      {"UICollectableController",
       [] {
         if (UICollectableController::Instance) UICollectableController::Instance->Init();
       }},
      {"EnviromentController",
       [] {
         if (EnviromentController::Instance) EnviromentController::Instance->SetLevelEnviroment();
       }},
      {"KeyManager", {}},
      {"SkinManager", {}},
      {"IAPManager", {}},
      {"CharController",
       [this] {
         if (CharController* c = charC.Get()) c->SetInputSpeedDivider();
       }},
      {"Wait", [this] { ChangeGameState(GameStates::Wait); }},
  };
}

void GameManager::Start() {
  startUpLog.clear();
  for (const StartUpStep& step : StartUpSteps()) {
    startUpLog.emplace_back(step.name);
    if (step.run) step.run();
  }
}

void GameManager::Update() {
  checkCounter += engine::Time::deltaTime();
  if (checkCounter >= checkDuration) {
    checkCounter = 0.0f;
    if (UIManager::Instance) UIManager::Instance->CheckUpgradeUnlem();
  }
  if (gameState != GameStates::BeforeStart || !engine::Input::GetMouseButtonDown(0)) return;
  if (UIController::Instance && UIController::Instance->UIEventCheck()) return;  // a button took it
  StartPlay();
  if (CharController* c = charC.Get()) c->OnMouseInputDown();
  if (ShowsFinalMatchEffect(DataModel::CurrentLevel().Value())) ShowFinalMatchEffect();
}

void GameManager::StartPlay() {
  ChangeGameState(GameStates::Play);
  if (UIManager::Instance) UIManager::Instance->SetUIElements(false, false);
  if (engine::GameObject* hint = tutorial.Get()) hint->SetActive(false);
  if (UIController::Instance) UIController::Instance->OpenLevelOpened();
  if (CharController* c = charC.Get()) c->StartLevel();
  if (engine::Trace::On()) TraceLevelStart();
}

void GameManager::TraceLevelStart() const {
  engine::Trace::Event e("level-start");
  e.Int("level", DataModel::CurrentLevel().Value()).Int("content", DataModel::InGameLevel().Value());
  if (LevelManager::instance)
    if (const LevelController* level = LevelManager::instance->GetCurrentLevelController())
      e.Str("file", level->sourceName);
  if (const CharController* c = charC.Get()) e.Int("power", c->totalPowerAmount).Int("step", c->powerStepCounter);
}

void GameManager::TraceLevelResult(int level, bool won) const {
  engine::Trace::Event e("level-result");
  e.Int("level", level).Str("result", won ? "won" : "lost");
  if (const CharController* c = charC.Get()) e.Int("power", c->totalPowerAmount).Int("step", c->powerStepCounter);
  e.Int("gold", UIManager::LevelGold(won)).Int("next_level", DataModel::CurrentLevel().Value());
  e.Int("next_content", DataModel::InGameLevel().Value());
}

void GameManager::ShowFinalMatchEffect() {
  if (!UIManager::Instance) return;
  engine::GameObject* banner = UIManager::Instance->FinalMatchEffect.Get();
  if (!banner) return;
  banner->SetActive(true);
  if (auto* animator = banner->GetComponentInChildren<engine::Animator>()) animator->Play("Start", -1, 0.0f);
}

void GameManager::ChangeGameState(GameStates state) {
  if (engine::Trace::On() && state != gameState)
    engine::Trace::Event("state").Str("from", GameStateName(gameState)).Str("to", GameStateName(state));
  gameState = state;
}

void GameManager::LevelArttir(bool isSuccess) {
  DataModel::CurrentLevel().SetValue(DataModel::CurrentLevel().Value() + 1);
  const int levelCount = LevelManager::instance ? LevelManager::instance->GetLevelCount() : 0;
  const int inGame = DataModel::InGameLevel().Value();
  DataModel::InGameLevel().SetValue(inGame + 1 < levelCount ? inGame + 1 : 5);
  // The attribution level event is sent here on a success once attribution lands.
  (void)isSuccess;
  const int current = DataModel::CurrentLevel().Value();
  if (current > 0 && current % 10 == 0) DataModel::SeasonCount().SetValue(DataModel::SeasonCount().Value() + 1);
}

namespace {
// The road-map slot of the level being finished; a stored array shorter than ten (edited by hand)
// loses the mark instead of throwing in the middle of a result.
void MarkRoadMap(int currentLevel, int value) {
  const int slot = ((currentLevel % 10) + 10) % 10;
  auto& states = DataModel::RoadMapStates();
  if (slot < static_cast<int>(states.Value().size())) states[slot] = value;
}
}  // namespace

void GameManager::BookGoldOfTheLastRun() {
  if (!PendingGold::Has()) return;
  const int gold = PendingGold::Book(0, "level-before-restart");
  engine::Log::Info("booked the " + std::to_string(gold) + " gold of the level won before the last exit");
}

bool GameManager::RecordWin(int gold) {
  bool isFinalMatch = false;
  // NOTE: one transaction: a game killed between these writes would come back with the level
  // counter ahead of the level index (and the road map or the season a level behind).
  KiteSDK::DataManipulation::SaveTogether([&] {
    DataModel::IsKeyCollected().SetValue(false);
    const int current = DataModel::CurrentLevel().Value();
    MarkRoadMap(current, 1);
    isFinalMatch = current % 10 == 9;
    LevelArttir(true);
    PendingGold::Set(gold);
  });
  return isFinalMatch;
}

bool GameManager::RecordLoss() {
  bool isFinalMatch = false;
  KiteSDK::DataManipulation::SaveTogether([&] {
    const int current = DataModel::CurrentLevel().Value();
    MarkRoadMap(current, 0);
    isFinalMatch = current % 10 == 9;
    if (isFinalMatch) {
      DataModel::CurrentLevel().SetValue(current - 9);
      const int inGame = DataModel::InGameLevel().Value() - 9;
      DataModel::InGameLevel().SetValue(inGame >= 0 ? inGame : 0);
    } else {
      LevelArttir(false);
    }
  });
  return isFinalMatch;
}

void GameManager::SetSuccess(float duration) {
  ChangeGameState(GameStates::Success);
  KiteSDK::Helper::Vibrate(KiteSDK::VibrationType::Success);
  const int current = DataModel::CurrentLevel().Value();
  const bool isFinalMatch = RecordWin(UIManager::LevelGold(true));
  if (engine::Trace::On()) TraceLevelResult(current, true);
  StartCoroutine(Utils::RunAfter(&gameObject(), duration, {}, [isFinalMatch] {
    if (UIManager::Instance) UIManager::Instance->OnLevelEnd(true, 0, false, isFinalMatch);
  }));
}

void GameManager::SetFailed(float duration) {
  const int current = DataModel::CurrentLevel().Value();
  const bool isFinalMatch = RecordLoss();
  ChangeGameState(GameStates::Fail);
  if (engine::Trace::On()) TraceLevelResult(current, false);
  KiteSDK::Helper::Vibrate(KiteSDK::VibrationType::Fail);
  StartCoroutine(Utils::RunAfter(&gameObject(), duration, {}, [isFinalMatch] {
    if (UIManager::Instance) UIManager::Instance->OnLevelEnd(false, 0, false, isFinalMatch);
  }));
}

void GameManager::UISuccess() {
  ChangeGameState(GameStates::Success);
  KiteSDK::DataManipulation::SaveTogether([] {
    DataModel::CurrentLevel().SetValue(DataModel::CurrentLevel().Value() + 1);
    const int levelCount = LevelManager::instance ? LevelManager::instance->GetLevelCount() : 0;
    const int inGame = DataModel::InGameLevel().Value();
    DataModel::InGameLevel().SetValue(inGame + 1 < levelCount ? inGame + 1 : 5);
  });
  if (UIManager::Instance) UIManager::Instance->OnLevelEnd(true, 1, false, false);
}

void GameManager::OnBoosterButtonDown() {
  KiteSDK::AdManager* ads = KiteSDK::AdManager::instance;
  if (!ads || !ads->IsRewardedReady()) {
    // The toast service shows "TRY AGAIN" here once it lands.
    engine::Log::Info("booster: no rewarded video ready (TRY AGAIN)");
    if (engine::Trace::On()) engine::Trace::Event("video-placement").Str("placement", "booster").Bool("ready", false);
    return;
  }
  if (engine::Trace::On()) engine::Trace::Event("video-placement").Str("placement", "booster").Bool("ready", true);
  engine::ObjectRef self(gameObject());
  KiteSDK::Reward::callback = [self] {
    if (!self || !instance) return;  // the game was torn down while the video played
    GameManager& gm = *instance;
    gm.StartPlay();
    // NOTE: shown after the play layout, which hides the banner: shown before it (as at the first
    // touch's order of steps read literally) it would be hidden in the same moment.
    if (ShowsFinalMatchEffect(DataModel::CurrentLevel().Value())) gm.ShowFinalMatchEffect();
    if (CharController* c = gm.charC.Get()) {
      c->PlayerAddBoost(MyFinalStatus() + 2);
      c->OnMouseInputDown();
    }
  };
  ads->ShowRewardedVideo();
}

int GameManager::MyFinalStatus() {
  // The league's standing of the player joins here when the league lands; until then every
  // player is at the first status.
  return 0;
}

void GameManager::OnApplicationQuit() { OnQuitBookkeeping(); }

void GameManager::OnQuitBookkeeping() {
  using KiteSDK::DateTime;
  DataModel::FirstOpen().SetValue(false);
  const DateTime now = DateTime::Now();
  DataModel::LastEnterTime().SetValue(now);
  auto& states = DataModel::AreaStates();
  auto& amounts = DataModel::AreaCurrentAmounts();
  auto& exitTimes = DataModel::AreaExitTime();
  const int n = static_cast<int>(states.Value().size());
  for (int i = 0; i < n; ++i) {
    if (states[i] != 1) continue;
    // Arrays edited out of step with each other lose nothing: an area without its counters is
    // skipped rather than read past the end.
    if (i >= static_cast<int>(AreaDurations.size()) || i >= static_cast<int>(amounts.Value().size()) ||
        i >= static_cast<int>(exitTimes.Value().size()))
      continue;
    const int duration = AreaDurations[static_cast<std::size_t>(i)];
    if (duration <= 0) continue;
    const DateTime exit = exitTimes[i];
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - exit).count();
    // NOTE: a clock set back since the last quit would make the income negative; it counts as
    // no time at all instead of taking away what the player earned.
    if (seconds < 0) seconds = 0;
    const int elapsed = seconds > 2147483647 ? 2147483647 : static_cast<int>(seconds);
    amounts[i] = amounts[i] + elapsed / duration;
    exitTimes[i] = now;
  }
}
