/*
 * Each frame shows the screen object only while the game state is BeforeStart, and refreshes its
 * captions during that wait.
 */
#include "scene/level/StartScreenView.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "sdk/data/DataModel.h"

std::string StartScreenView::LevelCaption(int currentLevel) { return "关卡 " + std::to_string(currentLevel + 1); }

void StartScreenView::Update() {
  const bool waiting = GameManager::gameState == GameStates::BeforeStart;
  if (engine::GameObject* s = screen.Get(); s && s->activeSelf() != waiting) s->SetActive(waiting);
  if (!waiting) {
    // Rearms the log line, so the next wait writes one again.
    waiting_ = false;
    return;
  }
  const int level = KiteSDK::DataModel::CurrentLevel().Value();
  if (engine::Text* t = levelText.Get()) t->SetText(LevelCaption(level));
  // The counter starts at 0, so 9 is the tenth level and 19 the twentieth; both are finals.
  if (engine::Text* t = matchText.Get()) t->SetText(level % 10 == 9 ? "决赛" : "");
  if (!waiting_) {
    waiting_ = true;
    // A content of -1 in the log means there was no LevelManager instance.
    const int content = LevelManager::instance ? LevelManager::instance->tmpCurrentLevel : -1;
    engine::Log::Info("start screen: level " + std::to_string(level) + " (content " + std::to_string(content) +
                      ") waits for the first touch, at " + std::to_string(static_cast<int>(engine::Time::time())) +
                      " s");
  }
}
