#include "scene/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/endgame/EndGameController.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/endgame/EndgameDefender.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "game/ui/UIManager.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// How far down the road the bot looks, and how often it thinks again about its line (frames).
constexpr float kHorizon = 32.0f;
constexpr int kPlanEvery = 4;
// How many looks in a row may keep the line when nothing new came into view.
constexpr int kKeepPlan = 8;
// The lanes it considers across the road, and how far from the middle it ever aims.
constexpr int kLanes = 19;
constexpr float kLaneEdge = 4.5f;
// The runner's own half width, and the margins it keeps: a sure touch of what it wants, a clear
// miss of what it does not.
constexpr float kRunnerHalf = 0.45f;
constexpr float kTakeMargin = 0.15f;
constexpr float kMissMargin = 0.3f;
// A gate pair: the runner must be well inside the gate it picked, and clear of the other.
constexpr float kGateHalf = 2.42f;
// Forward speed of the runner for the line's timing (it is plain to see: about nine a second).
constexpr float kRunSpeed = 9.0f;
// The question panel opens this far before a quiz gate (the entry in front of the pair).
constexpr float kQuestionReadAhead = 7.5f;
// A result screen that waits longer than this for a touch gets one.
constexpr double kResultPatience = 5.0;

float Worth(SightKind kind) {
  switch (kind) {
    case SightKind::GoodBall:
    case SightKind::GoodBarbell:
      return 1.0f;
    case SightKind::Key:
      return 1.5f;
    case SightKind::JumpPad:
      return 4.0f;
    case SightKind::VideoStack:
      return 10.0f;
    case SightKind::BadBall:
    case SightKind::BadBarbell:
      return -4.0f;
    case SightKind::Cone:
    case SightKind::Defender:
      return -5.0f;
    case SightKind::Hoop:
    case SightKind::ChoiceGate:
    case SightKind::QuizGate:
      return 0.0f;
  }
  return 0.0f;
}

// Near things count fully; far ones less, as there is time to think again.
float Weight(float ahead) { return ahead < 12.0f ? 1.0f : std::max(0.15f, 12.0f / ahead); }

LevelController* LoadedLevel() {
  LevelManager* levels = LevelManager::instance;
  if (!levels) return nullptr;
  const int i = levels->tmpCurrentLevel;
  if (i < 0 || i >= static_cast<int>(levels->levelControllers.size())) return nullptr;
  return levels->levelControllers[static_cast<std::size_t>(i)].Get();
}

// The question on the panel, when the panel shows one.
std::string QuestionOnScreen() {
  UIManager* ui = UIManager::Instance;
  if (!ui) return {};
  engine::GameObject* panel = ui->questionHolder.Get();
  const engine::Text* text = ui->questionTextHolder.Get();
  if (!panel || !text || !panel->activeInHierarchy() || panel->transform().localScale().x <= 0.0f) return {};
  return text->text();
}

std::string LabelText(const SightGate& gate) {
  const engine::TextLabel* label = gate.label.Get();
  // A label whose plate is hidden says nothing.
  if (!label || !label->gameObject().activeInHierarchy()) return {};
  return label->text();
}

void LogPick(const Sighting& s, bool guessed, const std::string& question = {}) {
  std::string line = "autoplay: ";
  line += s.kind == SightKind::QuizGate ? "quiz gate" : "choice gate";
  char at[32];
  std::snprintf(at, sizeof at, " at %.0f m", static_cast<double>(s.s));
  line += at;
  if (!question.empty()) line += " \"" + question + "\"";
  line += ": takes '" + LabelText(s.gates[s.pick]) + "' over '" + LabelText(s.gates[1 - s.pick]) + "'";
  if (guessed) line += " (a guess)";
  engine::Log::Info(line);
}

}  // namespace

bool ParseAutoplayStyle(const std::string& text, AutoplayStyle& style) {
  if (text == "good") {
    style = AutoplayStyle::Good;
    return true;
  }
  if (text == "random") {
    style = AutoplayStyle::Random;
    return true;
  }
  return false;
}

const char* AutoplayStyleName(AutoplayStyle style) { return style == AutoplayStyle::Random ? "random" : "good"; }

AutoplayBot::AutoplayBot(AutoplayStyle style, std::uint64_t seed, GateSense sense)
    : style_(style),
      random_(seed * 0x2545F4914F6CDD1Dull + 0x51ED),
      sense_(std::move(sense)),
      feel_(static_cast<float>(engine::Screen::width())) {}

// --- The finger ---

void AutoplayBot::Press(float x, float y) {
  fx_ = x;
  fy_ = y;
  down_ = true;
  ++presses_;
  Input::PointerDown(kFinger, Vector2(x, y));
}

void AutoplayBot::MoveTo(float x) {
  if (!down_ || x == fx_) return;
  fx_ = x;
  Input::PointerMove(kFinger, Vector2(fx_, fy_));
}

void AutoplayBot::Lift() {
  if (!down_) return;
  down_ = false;
  watching_ = false;
  Input::PointerUp(kFinger, Vector2(fx_, fy_));
}

void AutoplayBot::ClearSpot(float fx, float fy, float& x, float& y) const {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::EventSystem* events = engine::EventSystem::current();
  // The asked spot first, then further up the screen, then to either side.
  const float tries[][2] = {{0, 0}, {0, 0.12f}, {0, 0.24f}, {-0.2f, 0.06f}, {0.2f, 0.06f}, {0, -0.12f}};
  for (const auto& t : tries) {
    x = w * std::clamp(fx + t[0], 0.05f, 0.95f);
    y = h * std::clamp(fy + t[1], 0.05f, 0.95f);
    if (!events || !events->Raycast(Vector2(x, y))) return;
  }
  x = w * fx;
  y = h * fy;
}

// --- Once a frame ---

void AutoplayBot::Feed(double now) {
  const GameStates state = GameManager::gameState;
  CharController* runner = CharController::Instance;
  if (!runner || !GameManager::instance) return;
  if (state != lastState_) {
    stateSince_ = now;
    if (state == GameStates::BeforeStart) {
      looked_ = false;
      Lift();
    }
  }
  lastState_ = state;

  switch (state) {
    case GameStates::BeforeStart: {
      if (!looked_) LookAtLevel();
      if (down_) {
        Lift();
        break;
      }
      // A moment to look down the road, then the touch that starts the run; the finger stays.
      if (now - stateSince_ >= tapDelay_) {
        float x = 0.0f, y = 0.0f;
        ClearSpot(0.5f, 0.3f, x, y);
        Press(x, y);
        if (engine::Transform* ct = runner->charTransform.Get()) feel_.BeginTouch(x, ct->localPosition().x);
      }
      break;
    }
    case GameStates::Play:
      if (runner->runEnded)
        Duel();
      else
        Run(now);
      break;
    default:
      // A result: let go. A screen that waits for a touch gets one, clear of its buttons.
      if (down_) {
        Lift();
        lastTapAt_ = now;
        break;
      }
      if (now - stateSince_ > kResultPatience && now - lastTapAt_ > 1.0) {
        float x = 0.0f, y = 0.0f;
        ClearSpot(0.5f, 0.3f, x, y);
        Press(x, y);
        lastTapAt_ = now;
      }
      break;
  }
}

void AutoplayBot::LookAtLevel() {
  looked_ = true;
  duelLooked_ = false;
  duelDefenders_.clear();
  armedFor_ = -1;
  target_ = 0.0f;
  framesSincePlan_ = 1000;
  planSignature_ = 0;
  randomNextAt_ = 0.0;
  tapDelay_ = 0.4f + 0.4f * static_cast<float>(random_.Unit());
  LevelController* level = LoadedLevel();
  CharController* runner = CharController::Instance;
  if (level && runner)
    sight_.Scan(*level, runner->bezierPath);
  else
    sight_.Clear();
}

// --- The run ---

void AutoplayBot::Run(double now) {
  CharController* runner = CharController::Instance;
  engine::Transform* ct = runner->charTransform.Get();
  if (!ct) return;
  const float x = ct->localPosition().x;
  if (!down_) {
    // A fresh touch (after a re-centre, or one the run started without).
    float px = 0.0f, py = 0.0f;
    ClearSpot(0.5f, 0.3f, px, py);
    Press(px, py);
    feel_.BeginTouch(px, x);
    watching_ = false;
    return;
  }
  // What the last frame showed of how the runner answers the finger.
  if (watching_) feel_.Observe(watchFinger_, watchX_, x, engine::Time::deltaTime());

  if (style_ == AutoplayStyle::Random) {
    target_ = RandomTarget(now);
  } else if (++framesSincePlan_ >= kPlanEvery) {
    framesSincePlan_ = 0;
    target_ = Plan(runner->distanceOnPathTravelled, x);
  }

  const float w = static_cast<float>(engine::Screen::width());
  const float finger = feel_.FingerFor(target_);
  if (finger < 0.04f * w || finger > 0.96f * w) {
    // Out of the screen's reach from where this touch began: lift, and begin again mid-screen.
    Lift();
    return;
  }
  MoveTo(finger);
  // The frame about to run is one to learn from when the runner steers freely toward an aim well
  // inside the road.
  const float aim = feel_.AimOf(finger);
  watching_ = !runner->isLocked && !runner->gameOver && std::fabs(aim) < 4.0f && std::fabs(x) < 4.0f;
  watchFinger_ = finger;
  watchX_ = x;
}

float AutoplayBot::RandomTarget(double now) {
  if (now >= randomNextAt_) {
    target_ = random_.Range(-kLaneEdge, kLaneEdge);
    randomNextAt_ = now + random_.Range(0.4f, 1.6f);
  }
  return target_;
}

void AutoplayBot::JudgeGates(Sighting& s, float ahead) {
  if (s.decided) return;
  if (s.kind == SightKind::ChoiceGate) {
    const GatePick pick = GateSense::JudgeChoice(LabelText(s.gates[0]), LabelText(s.gates[1]));
    // Nothing to tell them apart: the gate with the tick over it.
    s.pick = pick == GatePick::Second ? 1 : pick == GatePick::First ? 0 : (s.gates[0].green ? 0 : 1);
    s.decided = true;
    LogPick(s, pick == GatePick::Unknown);
    return;
  }
  // A quiz gate: the question shows once the runner is at its entry.
  if (ahead > kQuestionReadAhead) return;
  const std::string question = QuestionOnScreen();
  if (question.empty()) return;
  const GatePick pick = sense_.JudgeQuiz(question, LabelText(s.gates[0]), LabelText(s.gates[1]));
  s.pick = pick == GatePick::Second ? 1 : pick == GatePick::First ? 0 : (s.gates[0].green ? 0 : 1);
  s.decided = true;
  LogPick(s, pick == GatePick::Unknown, question);
}

float AutoplayBot::Plan(float s, float x) {
  // What is ahead within sight, nearest first: at most a few dozen things.
  struct Ahead {
    const Sighting* sight;
    float d;
  };
  Ahead ahead[48];
  int n = 0;
  auto& all = sight_.sightings();
  for (std::size_t i = sight_.Advance(s, 1.0f); i < all.size() && n < 48; ++i) {
    Sighting& sg = all[i];
    const float d = sg.s - s;
    if (d > kHorizon) break;
    if (d < -0.5f || !TrackSight::Present(sg)) continue;
    if (sg.kind == SightKind::Hoop) continue;  // across the whole road: nothing to steer for
    TrackSight::Remeasure(sg);
    if (sg.kind == SightKind::ChoiceGate || sg.kind == SightKind::QuizGate) JudgeGates(sg, d);
    ahead[n++] = {&sg, d};
  }
  if (n == 0) return target_;

  // The same things in view as last time, none of them moving: the line stands, but is thought
  // over again now and then as they come nearer.
  std::uint64_t signature = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
  bool moving = false;
  for (int i = 0; i < n; ++i) {
    const Sighting& sg = *ahead[i].sight;
    signature = (signature ^ (reinterpret_cast<std::uintptr_t>(&sg) + static_cast<std::uint64_t>(sg.pick + 2))) *
                0x100000001B3ull;
    moving = moving || sg.mover;
  }
  // Something moving in view: thought over every other look.
  ++plansKept_;
  if (signature == planSignature_ && (moving ? plansKept_ < 2 : plansKept_ < kKeepPlan)) return target_;
  planSignature_ = signature;
  plansKept_ = 0;

  const float rate = std::clamp(feel_.rate(), 2.0f, 40.0f);
  auto value = [&](const Sighting& sg, float xa) {
    if (sg.kind == SightKind::ChoiceGate || sg.kind == SightKind::QuizGate) {
      if (sg.pick < 0) return std::fabs(xa) < 0.6f ? 0.5f : 0.0f;  // undecided: stay ready for either
      const SightGate& good = sg.gates[sg.pick];
      const SightGate& bad = sg.gates[1 - sg.pick];
      float v = 0.0f;
      if (std::fabs(xa - good.x) < kGateHalf - kRunnerHalf - kMissMargin) v += 8.0f;
      if (std::fabs(xa - bad.x) < kGateHalf + kRunnerHalf) v -= 8.0f;
      return v;
    }
    const float worth = Worth(sg.kind);
    const float reach = sg.halfWidth + kRunnerHalf + (worth > 0.0f ? -kTakeMargin : kMissMargin);
    // Something that slides across the road is kept clear of over all the way it was seen to go.
    const float gap = xa < sg.minX ? sg.minX - xa : xa > sg.maxX ? xa - sg.maxX : 0.0f;
    return gap < reach ? worth : 0.0f;
  };

  // Two legs: toward l1 until just past the nearest thing, then toward l2. The runner covers a
  // share of the way to its aim every moment, so how much of the way is left when it meets a
  // thing d ahead is exp(-rate * d / speed).
  const float p = ahead[0].d + 1.0f;
  const float ep = std::exp(-rate * std::max(p, 0.0f) / kRunSpeed);
  float left[48], weight[48];
  int firstLeg = 0;
  for (int i = 0; i < n; ++i) {
    const bool first = ahead[i].d <= p;
    if (first) firstLeg = i + 1;
    left[i] = std::exp(-rate * (first ? std::max(ahead[i].d, 0.0f) : ahead[i].d - p) / kRunSpeed);
    weight[i] = Weight(ahead[i].d);
  }
  float best = -1e9f, bestL1 = target_;
  for (int a = 0; a < kLanes; ++a) {
    const float l1 = -kLaneEdge + 2.0f * kLaneEdge * static_cast<float>(a) / (kLanes - 1);
    float first = -0.05f * std::fabs(l1 - x);
    for (int i = 0; i < firstLeg; ++i) first += weight[i] * value(*ahead[i].sight, l1 + (x - l1) * left[i]);
    const float xp = l1 + (x - l1) * ep;
    float rest = firstLeg < n ? -1e9f : 0.0f;
    // The second leg is thought out more coarsely: it is thought over again before it starts.
    for (int b = 0; b < kLanes && firstLeg < n; b += 2) {
      const float l2 = -kLaneEdge + 2.0f * kLaneEdge * static_cast<float>(b) / (kLanes - 1);
      float v = -0.02f * std::fabs(l2 - l1);
      for (int i = firstLeg; i < n; ++i) v += weight[i] * value(*ahead[i].sight, l2 + (xp - l2) * left[i]);
      rest = std::max(rest, v);
    }
    if (first + rest > best + 1e-4f) {
      best = first + rest;
      bestL1 = l1;
    }
  }
  return bestL1;
}

// --- The duel ---

void AutoplayBot::Duel() {
  EndGameController* duel = EndGameController::Instance;
  CharController* runner = CharController::Instance;
  if (!duel || !duel->isActive || !runner) return;
  if (!duelLooked_) {
    duelLooked_ = true;
    duelDefenders_.clear();
    LevelController* level = LoadedLevel();
    EndGameHoopController* group = level ? level->endgameX.Get() : nullptr;
    if (group) {
      // Which side of the court each defender waits on: the side it will come from.
      const engine::Transform& court = group->transform();
      for (const auto& ref : group->enemys) {
        EndGameEnemyMovePlayer* mover = ref.Get();
        if (!mover) continue;
        engine::Transform* body = mover->childObj.Get();
        if (!body && mover->transform().childCount() > 0) body = mover->transform().GetChild(0);
        if (!body) continue;
        DuelDefender d;
        d.body = body;
        if (EndgameDefender* model = body->gameObject().GetComponentInChildren<EndgameDefender>(true)) d.model = model;
        d.fromLeft = Vector3::Dot(body->position() - court.position(), court.right()) < 0.0f;
        duelDefenders_.push_back(std::move(d));
      }
    }
  }
  // The next defender still standing, ahead or level with the runner.
  engine::Transform* me = runner->charTransform.Get();
  if (!me) return;
  const Vector3 at = me->position(), forward = runner->transform().forward();
  int next = -1;
  for (std::size_t i = 0; i < duelDefenders_.size(); ++i) {
    const DuelDefender& d = duelDefenders_[i];
    const engine::Transform* body = d.body.Get();
    const EndgameDefender* model = d.model.Get();
    if (!body || (model && model->currentRagdoll)) continue;
    if (Vector3::Dot(body->position() - at, forward) < -1.5f) continue;
    next = static_cast<int>(i);
    break;
  }
  if (next < 0) return;
  if (next != armedFor_) {
    armedFor_ = next;
    armStep_ = 0;
    const bool fromLeft = duelDefenders_[static_cast<std::size_t>(next)].fromLeft;
    // One from the left is answered by a swipe to the right; one from the right by none at all.
    wantRight_ = style_ == AutoplayStyle::Random ? random_.Coin() : fromLeft;
  }
  // A fresh swipe for each defender: let go, touch, and (to the right) drag.
  switch (armStep_) {
    case 0:
      Lift();
      armStep_ = 1;
      break;
    case 1: {
      float x = 0.0f, y = 0.0f;
      ClearSpot(0.35f, 0.3f, x, y);
      Press(x, y);
      armStep_ = 2;
      break;
    }
    case 2:
      if (wantRight_) {
        MoveTo(fx_ + kSwipePixels);
        ++rightSwipes_;
      }
      armStep_ = 3;
      break;
    default:
      break;
  }
}
