#pragma once
#include <cstdint>

namespace KiteSDK {

/// The global game state every part of the game polls (GameManager::gameState).
enum class GameStates : std::int32_t {
  Wait = 0,         // start-up and full-screen menus: no level input
  Play = 1,         // the level runs
  Fail = 2,         // the level was lost; its result is pending
  Start = 3,        // declared, never entered
  AfterFinish = 4,  // declared, never entered
  Success = 5,      // the level was won; its result is pending
  BeforeStart = 6,  // a level is loaded and waits for the first touch
};

inline const char* GameStateName(GameStates state) {
  switch (state) {
    case GameStates::Wait:
      return "Wait";
    case GameStates::Play:
      return "Play";
    case GameStates::Fail:
      return "Fail";
    case GameStates::Start:
      return "Start";
    case GameStates::AfterFinish:
      return "AfterFinish";
    case GameStates::Success:
      return "Success";
    case GameStates::BeforeStart:
      return "BeforeStart";
  }
  return "?";
}

}  // namespace KiteSDK

// The game's own classes name it without the namespace.
using KiteSDK::GameStates;
