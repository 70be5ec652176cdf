#include "game/flow/SplashScreenController.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIManager.h"
#include "sdk/data/DataModel.h"
#include "sdk/services/AdManager.h"

void SplashScreenController::Start() { StartCoroutine(Splash()); }

engine::Routine SplashScreenController::Splash() {
  duration = 3.0f;
  step = 0.0f;
  // About 17 to 30 rounds of a frame or a little more each: one to three seconds.
  do {
    step += engine::Random::Range(0.1f, 0.18f);
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 0.1f));
    co_await engine::NextFrame();
  } while (step < duration);
  Finish();
}

void SplashScreenController::Finish() {
  GameManager* gm = GameManager::instance;
  if (gm) gm->ChangeGameState(GameStates::BeforeStart);
  UIManager* ui = UIManager::Instance;
  if (ui) ui->CheckSkinButtonAlert();
  if (KiteSDK::AdManager::instance) KiteSDK::AdManager::instance->LoadBanner();
  if (ui && ui->IsUIActive()) {
    if (KiteSDK::DataModel::InGameLevel().Value() <= 0) {
      // No menu buttons before the very first level has been played.
      if (UIController::Instance) UIController::Instance->SetLevelText(false);
      ui->SetUIElements(false, false);
    } else {
      ui->SetUIElements(true, false);
      if (UIController::Instance) UIController::Instance->SetLevelText(true);
    }
    ui->FocusInputField();
  }
  finished = true;
  // NOTE: hidden last: hiding our own object ends this routine, so everything above runs first.
  if (engine::GameObject* back = progressArka.Get()) back->SetActive(false);
  if (engine::Image* image = logo.Get()) image->SetEnabled(false);
  gameObject().SetActive(false);
}
