#include "game/ui/UIManager.h"

#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/endgame/EndGameController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PendingGold.h"
#include "game/ui/UICollectableController.h"
#include "game/ui/UIController.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {
void Show(const engine::ObjectRef& ref, bool visible) {
  if (engine::GameObject* obj = ref.Get()) obj->SetActive(visible);
}
}  // namespace

void UIManager::Awake() {
  if (Instance && Instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::Init() {
  RefreshGoldCount();
  CheckNOpenRemoveAdsButton();
  if (UIController::Instance) Show(UIController::Instance->levelRoadMap, false);
  for (const engine::ObjectRef* ref :
       {&LeagueButton, &UpgradeButton, &skinButton, &ChallengeButton, &coinParent, &FinalMatchEffect})
    Show(*ref, false);
  Show(settingsButton, true);
  // The sound and vibration toggles are drawn here once the settings panel lands.
  CloseQuestionPanel();
}

bool UIManager::IsUIActive() const { return DataModel::IsUIActive().Value() == 1; }

void UIManager::RefreshGoldCount() {
  if (engine::Text* gold = likeText.Get()) gold->SetText(std::to_string(DataModel::GoldCount().Value()));
  if (engine::Text* diamonds = keyText.Get()) diamonds->SetText(std::to_string(DataModel::DiamondCount().Value()));
}

void UIManager::CheckNOpenRemoveAdsButton() { Show(RemoveadsButton, !DataModel::IsAdActive().Value()); }

void UIManager::OpenQuestionPanel(const std::string& questionText) {
  Utils::TryStopRoutine(*this, questionRoutine);
  engine::GameObject* panel = questionHolder.Get();
  if (!panel) return;
  panel->transform().SetLocalScale(engine::Vector3::zero());
  if (engine::Text* text = questionTextHolder.Get()) text->SetText(questionText);
  questionRoutine = StartCoroutine(PopQuestion());
}

engine::Routine UIManager::PopQuestion() {
  engine::GameObject* panel = questionHolder.Get();
  if (!panel) co_return;
  co_await Utils::ScaleTo(*panel, {1.2f, 1.0f, 1.0f}, 0.4f, 0.0f, {}, {}, {});
  if (!questionHolder.Get()) co_return;
  co_await Utils::ScaleTo(*panel, {1.0f, 1.0f, 1.0f}, 0.2f, 0.0f, {}, {}, {});
}

void UIManager::CloseQuestionPanel() {
  if (engine::GameObject* panel = questionHolder.Get()) panel->transform().SetLocalScale(engine::Vector3::zero());
}

void UIManager::SetUIElements(bool isActive, bool fromSuccess) {
  Show(FinalMatchEffect, false);
  Show(LeagueButton, isActive);
  SetSkinButtonActive(isActive);
  if (fromSuccess) Show(settingsButton, isActive);
  if (!IsUIActive()) Show(settingsButton, true);
  for (const engine::ObjectRef* ref : {&boosterButton, &trophyButton, &UpgradeButton, &roadMapHolder, &coinParent})
    Show(*ref, isActive);
  Show(UpgradePopup, false);
  CheckNOpenRemoveAdsButton();
  if (DataModel::InGameLevel().Value() <= 0 && !fromSuccess) {
    // The very first level: nothing but the counters and the settings.
    for (const engine::ObjectRef* ref :
         {&LeagueButton, &skinButton, &boosterButton, &trophyButton, &UpgradeButton, &roadMapHolder})
      Show(*ref, false);
    if (UIController::Instance) Show(UIController::Instance->levelRoadMap, false);
  }
  if (!isActive) {
    Show(ChallengeButton, false);
    return;
  }
  CheckUpgradeUnlem();
  // The challenge button and its progress join here with the dunk challenges.
}

void UIManager::OnLevelEnd(bool isSuccess, int skipUI, bool fromLose, bool fromFinalMatch) {
  lastLevelEnd = {isSuccess, skipUI, fromLose, fromFinalMatch};
  ++levelEnds;
  if (skipUI != 1 && IsUIActive()) {
    LevelEndBridge(isSuccess);
  } else {
    PendingGold::Drop();  // this way books no gold
    if (LevelManager::instance) LevelManager::instance->LevelSuccess(false);
    SetUIElements(false, false);
  }
  if (UICollectableController::Instance) UICollectableController::Instance->ResetCollectables(false);
}

void UIManager::LevelEndBridge(bool isSuccess) {
  // NOTE: bridge until the result screens land. The full chain (paced interstitial, key panel,
  // league animation, success or failure screen) ends by booking the level's gold and loading the
  // next level; this does the same at once.
  if (isSuccess) {
    PendingGold::Book(LevelGold(true), "level");
    RefreshGoldCount();
    if (LevelManager::instance) LevelManager::instance->LevelSuccess(false);
  } else {
    if (LevelManager::instance) LevelManager::instance->LevelFailed();
  }
  SetUIElements(true, true);
}

int UIManager::LevelGold(bool isSuccess) {
  if (!isSuccess) return 0;
  return EndGameController::Instance ? EndGameController::Instance->GetCurrentPointLine() : 30;
}

void UIManager::UpdateBoosterText(int level) {
  if (engine::Text* text = boosterButtonText.Get()) text->SetText(BoosterText(level));
}

std::string UIManager::BoosterText(int level) {
  if (level == 2) return "开始\n\n明星";
  if (level == 3) return "开始\n\n超级明星";
  return "开始\n\n名人堂";
}

void UIManager::SetSkinButtonActive(bool active) { Show(skinButton, active); }
void UIManager::SetLeagueButtonActive(bool active) { Show(LeagueButton, active); }
void UIManager::SetCoinParentVisible(bool visible) { Show(coinParent, visible); }

void UIManager::FocusInputField() {
  // The team-name field opens here with the league.
}

void UIManager::CheckNetworkReachable() {
  // The desktop game needs no connection to play, so the warning stays hidden.
  Show(networkCheckPanel, false);
}

void UIManager::CheckSkinButtonAlert() {
  // The skins shop's alert dot is refreshed here once the shop lands.
}

void UIManager::CheckUpgradeUnlem() { ++upgradeChecks; }
