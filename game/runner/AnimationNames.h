#pragma once
// The animation states the game's code plays by name and the model events it answers, in one
// place: the callers play these constants and the content check (`--check-content`) looks each one
// up in the authored controllers and clips, so a renamed state cannot slip past it.
#include <array>
#include <string_view>

namespace anim_names {

// --- The runner's models (controller "Runner") ---
// What the PlayerAnimationStates play (AnimationStateName).
inline constexpr std::string_view kIdle = "IDLE";
// The running state of each power step, one model each.
inline constexpr std::array<std::string_view, 5> kRunning{"WALK_Type_1", "WALK_Type_2", "RUN_Type_1", "Style_Type_1",
                                                          "Style_Type_2"};
// The ground jumps at a hoop, by the celebration chosen in the shop, and the hang after each.
inline constexpr std::array<std::string_view, 6> kFake{"Fake_0", "Fake_1", "Fake_2", "Fake_3", "Fake_4", "Fake_5"};
inline constexpr std::array<std::string_view, 6> kFakeSmash{"Fake_0_Smash", "Fake_1_Smash", "Fake_2_Smash",
                                                            "Fake_3_Smash", "Fake_4_Smash", "Fake_5_Smash"};
inline constexpr std::string_view kDrop = "Drop";
inline constexpr std::string_view kAirDunk = "onAir_Dunk";
inline constexpr std::string_view kTakeShot = "TAKESHOT";
// Played directly, besides the requested states.
inline constexpr std::string_view kTurn = "Turn";  // a model switch
inline constexpr std::string_view kGateSuccess = "Gate_Success";
inline constexpr std::string_view kGateFail = "Gate_Fail";
inline constexpr std::string_view kStumble = "Stumble";
inline constexpr std::string_view kFall = "Fall";     // power gone, or the duel's bar empty
inline constexpr std::string_view kFall2 = "Fall 2";  // off a hoop the step did not allow
inline constexpr std::string_view kJumpToPad = "JumpToPad";
inline constexpr std::string_view kVictory = "Victory";
// The duel's dodges, by the swipe that answers a defender.
inline constexpr std::string_view kDodgeLeft = "Left";
inline constexpr std::string_view kDodgeRight = "Right";
inline constexpr std::string_view kDodgeUp = "Up";
inline constexpr std::string_view kDodgeDown = "Down";

inline constexpr std::array kRunnerDirectStates{kTurn,      kGateSuccess, kGateFail,  kStumble,
                                                kFall,      kFall2,       kJumpToPad, kVictory,
                                                kDodgeLeft, kDodgeRight,  kDodgeUp,   kDodgeDown};

// --- The model events the runner's models send (SubCharController answers them) ---
inline constexpr std::string_view kStartJump = "StartJump";
inline constexpr std::string_view kSmashEnded = "SmashEnded";
inline constexpr std::string_view kOnJumpEnded = "OnJumpEnded";
inline constexpr std::string_view kOpenBallConfetti = "OpenBallConfetti";
inline constexpr std::string_view kDropCharFromHoop = "DropCharFromHoop";
inline constexpr std::string_view kDropedDown = "DropedDown";
inline constexpr std::string_view kSpinEnded = "SpinEnded";
inline constexpr std::string_view kOnAnimEnded = "OnAnimEnded";
inline constexpr std::string_view kOnStumbleEnded = "OnStumbleEnded";
inline constexpr std::string_view kOnTriggerAir = "OnTriggerAir";
inline constexpr std::string_view kBounceBall = "BounceBall";
inline constexpr std::string_view kOnSmashSoundBall = "OnSmashSoundBall";

/// An event the runner waits for while `state` plays: without it the runner would stay locked,
/// in the air or in a one-off pose for the rest of the level.
struct StateEvent {
  std::string_view state;
  std::string_view event;
};
inline constexpr std::array kRunnerStateEvents{
    StateEvent{kTurn, kSpinEnded},           StateEvent{kGateSuccess, kOnAnimEnded},
    StateEvent{kGateFail, kOnAnimEnded},     StateEvent{kStumble, kOnStumbleEnded},
    StateEvent{kDrop, kDropedDown},          StateEvent{kFake[0], kStartJump},
    StateEvent{kFake[0], kSmashEnded},       StateEvent{kFake[0], kOnJumpEnded},
    StateEvent{kFake[1], kStartJump},        StateEvent{kFake[1], kSmashEnded},
    StateEvent{kFake[1], kOnJumpEnded},      StateEvent{kFake[2], kStartJump},
    StateEvent{kFake[2], kSmashEnded},       StateEvent{kFake[2], kOnJumpEnded},
    StateEvent{kFake[3], kStartJump},        StateEvent{kFake[3], kSmashEnded},
    StateEvent{kFake[3], kOnJumpEnded},      StateEvent{kFake[4], kStartJump},
    StateEvent{kFake[4], kSmashEnded},       StateEvent{kFake[4], kOnJumpEnded},
    StateEvent{kFake[5], kStartJump},        StateEvent{kFake[5], kSmashEnded},
    StateEvent{kFake[5], kOnJumpEnded},      StateEvent{kAirDunk, kStartJump},
    StateEvent{kAirDunk, kSmashEnded},       StateEvent{kAirDunk, kOnJumpEnded},
    StateEvent{kAirDunk, kOnSmashSoundBall}, StateEvent{kJumpToPad, kOnTriggerAir},
    StateEvent{kDodgeLeft, kOnAnimEnded},    StateEvent{kDodgeRight, kOnAnimEnded},
    StateEvent{kDodgeUp, kOnAnimEnded},      StateEvent{kDodgeDown, kOnAnimEnded},
    StateEvent{kRunning[3], kBounceBall},    StateEvent{kRunning[4], kBounceBall},
};

// --- The shop's celebrations ---
// The preview of celebration i (the saved SelectedAnim) plays state i of controller
// "Celebrations": the ground jump that celebration buys, done in place, on a loop.
inline constexpr std::array<std::string_view, 6> kCelebrations{"Celebration_0", "Celebration_1", "Celebration_2",
                                                               "Celebration_3", "Celebration_4", "Celebration_5"};

// --- The track's defenders ---
// A hoop's or the track's defender (controller "TrackDefender").
inline constexpr std::string_view kDefenderIdle = "Idle";
inline constexpr std::string_view kDefenderWalk = "Walk";
inline constexpr std::string_view kDefendU = "DefendU";  // the block as the runner jumps at its hoop
inline constexpr std::array kTrackDefenderStates{kDefenderIdle, kDefenderWalk, kDefendU};
// A defender sliding side to side (controller "DefenderSlide"), out of step by "OffSet".
inline constexpr std::string_view kMoveLeft = "MoveLeft";
inline constexpr std::string_view kMoveRight = "MoveRight";
inline constexpr std::string_view kOffSet = "OffSet";
inline constexpr std::array kSlideStates{kMoveLeft, kMoveRight};

// --- The end game's defenders ---
inline constexpr std::string_view kEndGameDefenderIdle = "Idle";
inline constexpr std::string_view kEndGameDefenderRun = "Run";

}  // namespace anim_names
