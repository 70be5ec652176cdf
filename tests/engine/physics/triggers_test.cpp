#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Notes every trigger-enter event its object gets as "<this object> <- <other object>".
struct EnterLog : Component {
  explicit EnterLog(std::vector<std::string>* j) : journal(j) {}
  std::vector<std::string>* journal;
  std::function<void(Collider&)> react;
  void OnTriggerEnter(Collider& other) override {
    journal->push_back(gameObject().name() + " <- " + other.gameObject().name());
    if (react) react(other);
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  World world;
  std::vector<std::string> journal;

  // A 1 x 1 x 1 trigger box at `z`, thin along z when `thickness` is given.
  GameObject* Trigger(const std::string& name, float z, float thickness = 1.0f) {
    GameObject* g = world.Create(name);
    g->transform().SetPosition({0, 0, z});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize({1, 1, thickness});
    box->SetIsTrigger(true);
    g->AddComponent<EnterLog>(&journal);
    return g;
  }
  // The runner: a kinematic body with a solid box, moved by setting its Transform.
  GameObject* Runner(float z, bool withBody = true) {
    GameObject* g = world.Create("Runner");
    g->SetTag("Player");
    g->transform().SetPosition({0, 0, z});
    if (withBody) g->AddComponent<Rigidbody>()->SetIsKinematic(true);
    g->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    g->AddComponent<EnterLog>(&journal);
    return g;
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Frame(Time::fixedDeltaTime());
  }
  // Moves `g` along z to `toZ` in steps of `perStep`, one physics step each.
  void Walk(GameObject* g, float toZ, float perStep) {
    float z = g->transform().position().z;
    const float dir = toZ > z ? 1.0f : -1.0f;
    while ((toZ - z) * dir > 1e-6f) {
      z += dir * std::min(perStep, (toZ - z) * dir);
      g->transform().SetPosition({0, 0, z});
      Step();
    }
  }
};

TEST_F(TriggerTest, OneEventEachSidePerStartOfOverlap) {
  Trigger("Gate", 5.0f);
  GameObject* runner = Runner(0.0f);
  Step();
  Walk(runner, 10.0f, 0.2f);  // in, through, out
  EXPECT_EQ(journal, (std::vector<std::string>{"Gate <- Runner", "Runner <- Gate"}));
  journal.clear();
  Walk(runner, 5.0f, 0.2f);  // back in: a new start
  Step(5);                   // staying inside adds nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"Gate <- Runner", "Runner <- Gate"}));
}

struct ParticipationCase {
  const char* name;
  friend void PrintTo(const ParticipationCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  bool runnerHasBody;
  std::function<void(GameObject* trigger, GameObject* runner, PhysicsSystem&)> setup;
  std::vector<std::string> expected;
};

class TriggerParticipation : public TriggerTest, public ::testing::WithParamInterface<ParticipationCase> {};

TEST_P(TriggerParticipation, WhoTakesPart) {
  GameObject* trigger = Trigger("Gate", 5.0f);
  GameObject* runner = Runner(0.0f, GetParam().runnerHasBody);
  GetParam().setup(trigger, runner, world.GetSystem<PhysicsSystem>());
  Step();
  Walk(runner, 6.0f, 0.2f);
  EXPECT_EQ(journal, GetParam().expected);
}

const std::vector<std::string> kBoth{"Gate <- Runner", "Runner <- Gate"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerParticipation,
    ::testing::Values(
        ParticipationCase{"Plain", true, [](GameObject*, GameObject*, PhysicsSystem&) {}, kBoth},
        ParticipationCase{
            "TriggerDisabled",
            true,
            [](GameObject* t, GameObject*, PhysicsSystem&) { t->GetComponent<BoxCollider>()->SetEnabled(false); },
            {}},
        ParticipationCase{
            "TriggerObjectInactive", true, [](GameObject* t, GameObject*, PhysicsSystem&) { t->SetActive(false); }, {}},
        ParticipationCase{
            "RunnerInactive", true, [](GameObject*, GameObject* r, PhysicsSystem&) { r->SetActive(false); }, {}},
        ParticipationCase{
            "RunnerColliderDisabled",
            true,
            [](GameObject*, GameObject* r, PhysicsSystem&) { r->GetComponent<BoxCollider>()->SetEnabled(false); },
            {}},
        ParticipationCase{"NeitherHasABody", false, [](GameObject*, GameObject*, PhysicsSystem&) {}, {}},
        ParticipationCase{
            "BothSolid",
            true,
            [](GameObject* t, GameObject*, PhysicsSystem&) { t->GetComponent<BoxCollider>()->SetIsTrigger(false); },
            {}},
        ParticipationCase{
            "BothTriggers", true,
            [](GameObject*, GameObject* r, PhysicsSystem&) { r->GetComponent<BoxCollider>()->SetIsTrigger(true); },
            kBoth},
        ParticipationCase{"DynamicBodyWithoutGravity", true,
                          [](GameObject*, GameObject* r, PhysicsSystem&) {
                            auto* rb = r->GetComponent<Rigidbody>();
                            rb->SetIsKinematic(false);
                            rb->SetUseGravity(false);
                          },
                          kBoth},
        ParticipationCase{
            "RunnerBelowTheTrigger", true,
            [](GameObject* t, GameObject* r, PhysicsSystem&) { r->transform().SetParent(&t->transform()); }, kBoth},
        ParticipationCase{"RunnerBelowATriggerThatIgnoresItsChildren",
                          true,
                          [](GameObject* t, GameObject* r, PhysicsSystem&) {
                            r->transform().SetParent(&t->transform());
                            t->GetComponent<BoxCollider>()->SetIgnoresOwnChildren(true);
                          },
                          {}},
        // The trigger with the body: the pair is looked at from its side.
        ParticipationCase{"BodylessRunnerBelowATriggerWithABody", false,
                          [](GameObject* t, GameObject* r, PhysicsSystem&) {
                            t->AddComponent<Rigidbody>()->SetIsKinematic(true);
                            r->transform().SetParent(&t->transform());
                          },
                          kBoth},
        ParticipationCase{"BodylessRunnerBelowATriggerWithABodyThatIgnoresItsChildren",
                          false,
                          [](GameObject* t, GameObject* r, PhysicsSystem&) {
                            t->AddComponent<Rigidbody>()->SetIsKinematic(true);
                            r->transform().SetParent(&t->transform());
                            t->GetComponent<BoxCollider>()->SetIgnoresOwnChildren(true);
                          },
                          {}},
        ParticipationCase{"ATriggerThatIgnoresItsChildrenStillMeetsOthers", true,
                          [](GameObject* t, GameObject*, PhysicsSystem&) {
                            t->GetComponent<BoxCollider>()->SetIgnoresOwnChildren(true);
                          },
                          kBoth},
        ParticipationCase{"LayersIgnoreEachOther",
                          true,
                          [](GameObject* t, GameObject* r, PhysicsSystem& p) {
                            t->SetLayer(3);
                            r->SetLayer(8);
                            p.IgnoreLayerCollision(8, 3);
                          },
                          {}}),
    [](const ::testing::TestParamInfo<ParticipationCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReEnablingATriggerWithTheRunnerInsideIsANewStart) {
  GameObject* gate = Trigger("Gate", 0.0f);
  Runner(0.0f);
  Step();
  ASSERT_EQ(journal.size(), 2u);
  auto* box = gate->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  Step(3);
  EXPECT_EQ(journal.size(), 2u) << "no events while disabled";
  box->SetEnabled(true);
  Step();
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, ObjectReactivatedInsideATriggerEntersAgain) {
  Trigger("Gate", 0.0f);
  GameObject* runner = Runner(0.0f);
  Step();
  runner->SetActive(false);
  Step(2);
  runner->SetActive(true);
  Step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Gate <- Runner", "Runner <- Gate", "Gate <- Runner", "Runner <- Gate"}));
}

TEST_F(TriggerTest, ObjectMovedOutWhileInactiveDoesNotEnterOnItsReturn) {
  // Physics remembers the answer of a pair whose poses stood still; a return somewhere else is
  // not standing still. The runner comes back off a corner of the turned gate, where the boxes
  // around the two still meet.
  Trigger("Gate", 0.0f)->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  GameObject* runner = Runner(0.0f);
  Step(3);
  ASSERT_EQ(journal.size(), 2u);
  runner->SetActive(false);
  Step();
  runner->transform().SetPosition({0.65f, 0, 0.65f});
  Step();
  runner->SetActive(true);
  Step(3);
  EXPECT_EQ(journal.size(), 2u) << "it came back outside the gate";
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().OverlapCount(), 0u);
  runner->transform().SetPosition({0, 0, 0.2f});
  Step();
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, AGateShrunkOffAStandingRunnerAndGrownBackIsEnteredAgain) {
  // Neither moves; only the gate's size tells the answers apart. The runner stands off a corner
  // of the small gate, where the boxes around the two still meet.
  GameObject* gate = Trigger("Gate", 0.0f);
  gate->transform().SetRotation(Quaternion::Euler(0, 45, 0));
  auto* box = gate->GetComponent<BoxCollider>();
  box->SetSize({2, 1, 2});
  GameObject* runner = Runner(0.0f);
  runner->transform().SetPosition({0.65f, 0, 0.65f});
  Step(3);
  ASSERT_EQ(journal.size(), 2u);
  box->SetSize({1, 1, 1});
  Step(2);
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().OverlapCount(), 0u);
  box->SetSize({2, 1, 2});
  Step(2);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TriggerTest, AStayInsideManyTriggersEntersEachOnce) {
  // Enough pairs that physics' memory of them grows several times, and a stay long enough for
  // it to clear out pairs it no longer looks at while keeping the ones it does.
  constexpr int kGates = 300;
  for (int i = 0; i < kGates; ++i) Trigger("Gate" + std::to_string(i), static_cast<float>(i));
  GameObject* far = Trigger("Far", 1000.0f);
  GameObject* runner = Runner(1000.0f);
  runner->GetComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 1.0f});
  Step(3);
  ASSERT_EQ(journal.size(), 2u) << "only the far gate";
  runner->GetComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 2.0f * kGates});
  runner->transform().SetPosition({0, 0, kGates / 2.0f});
  far->SetActive(false);
  for (int i = 0; i < 200; ++i) {
    Step();
    ASSERT_EQ(world.GetSystem<PhysicsSystem>().OverlapCount(), static_cast<std::size_t>(kGates)) << "step " << i;
  }
  EXPECT_EQ(journal.size(), 2u + 2u * kGates);
}

TEST_F(TriggerTest, ATriggerClosedByAnEarlierEventOfTheSameStepStaysSilent) {
  // Two gates side by side, both entered in the same step; the first one to hear the runner
  // closes both, as a pair of choice gates does.
  GameObject* left = Trigger("Left", 5.0f);
  GameObject* right = Trigger("Right", 5.0f);
  left->transform().SetPosition({-0.4f, 0, 5.0f});
  right->transform().SetPosition({0.4f, 0, 5.0f});
  auto close = [&](Collider&) {
    left->GetComponent<BoxCollider>()->SetEnabled(false);
    right->GetComponent<BoxCollider>()->SetEnabled(false);
  };
  left->GetComponent<EnterLog>()->react = close;
  right->GetComponent<EnterLog>()->react = close;
  GameObject* runner = Runner(0.0f);
  Step();
  runner->transform().SetPosition({0, 0, 5.0f});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"Left <- Runner"}));
}

TEST_F(TriggerTest, FastMoverDoesNotTunnelThroughAThinTrigger) {
  // 13 units/s at a 0.02 s step is 0.26 a step: a ball of radius 0.05 never rests inside a
  // 0.02-thick trigger at any step, yet it must be seen going through.
  Trigger("Thin", 10.0f, 0.02f);
  GameObject* ball = world.Create("Ball");
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
  ball->AddComponent<SphereCollider>()->SetRadius(0.05f);
  Step();
  const float perStep = 13.0f * Time::fixedDeltaTime();
  for (float z = 0.0f; z < 20.0f; z += perStep) {
    ball->transform().SetPosition({0, 0, z});
    Step();
    EXPECT_FALSE(world.GetSystem<PhysicsSystem>().OverlapCount()) << "at z = " << z;
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"Thin <- Ball"}));
}

TEST_F(TriggerTest, DynamicBodyFallingFastIsCaughtByAThinTrigger) {
  GameObject* floor = Trigger("Floor", 0.0f, 1.0f);
  floor->GetComponent<BoxCollider>()->SetSize({4, 0.01f, 4});
  GameObject* ball = world.Create("Ball");
  ball->transform().SetPosition({0, 3, 0});
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({0, -20, 0});  // 0.4 a step, far more than the ball is thick
  ball->AddComponent<SphereCollider>()->SetRadius(0.05f);
  Step(20);
  EXPECT_EQ(journal, (std::vector<std::string>{"Floor <- Ball"}));
  EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(TriggerTest, AJumpLongerThanTheTeleportDistanceIsNotSwept) {
  Trigger("Gate", 5.0f, 0.1f);
  GameObject* runner = Runner(0.0f);
  Step();
  runner->transform().SetPosition({0, 0, 10.0f});  // a level reset, not a run through the gate
  Step();
  EXPECT_TRUE(journal.empty());
  runner->transform().SetPosition({0, 0, 5.0f});  // landing inside still counts
  Step();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TriggerTest, AShortTeleportIsNotSweptEither) {
  struct Case {
    const char* name;
    bool teleportParent;  // the jump is marked on the runner's parent (a level root), not the runner
  };
  for (Case c : {Case{"runner", false}, Case{"parent", true}}) {
    SCOPED_TRACE(c.name);
    journal.clear();
    GameObject* gate = Trigger("Gate", 5.0f, 0.1f);
    GameObject* root = world.Create("Root");
    GameObject* runner = Runner(4.5f);
    runner->transform().SetParent(&root->transform());
    Step();
    // Half a unit across the gate, well under the distance treated as a jump on its own.
    runner->transform().SetPosition({0, 0, 5.5f});
    (c.teleportParent ? root : runner)->transform().Teleport();
    Step();
    EXPECT_TRUE(journal.empty());
    runner->transform().SetPosition({0, 0, 4.5f});  // an ordinary step back through it is swept
    Step();
    EXPECT_EQ(journal.size(), 2u);
    GameObject::Destroy(gate);
    GameObject::Destroy(root);
    Step();
  }
}

TEST_F(TriggerTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  GameObject* gate = Trigger("Gate", 0.0f);
  gate->AddComponent<Thrower>();
  gate->AddComponent<EnterLog>(&journal);
  LogCapture log;
  Runner(0.0f);
  Step();
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(journal, (std::vector<std::string>{"Gate <- Runner", "Gate <- Runner", "Runner <- Gate"}));
}

TEST_F(TriggerTest, DestroyedColliderLeavesNoOverlapBehind) {
  GameObject* gate = Trigger("Gate", 0.0f);
  Runner(0.0f);
  Step();
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().OverlapCount(), 1u);
  GameObject::Destroy(gate);
  Step(2);
  EXPECT_EQ(world.GetSystem<PhysicsSystem>().OverlapCount(), 0u);
}

TEST_F(TriggerTest, EventCarriesTheOtherColliderAndItsTag) {
  GameObject* gate = Trigger("Gate", 0.0f);
  std::string tag;
  Collider* seen = nullptr;
  gate->GetComponent<EnterLog>()->react = [&](Collider& other) {
    tag = other.gameObject().tag();
    seen = &other;
  };
  GameObject* runner = Runner(0.0f);
  Step();
  EXPECT_EQ(tag, "Player");
  EXPECT_EQ(seen, runner->GetComponent<BoxCollider>());
}

}  // namespace

namespace {

// Changes made between two physics steps, with no step seeing the state in between.
struct BetweenStepsCase {
  const char* name;
  friend void PrintTo(const BetweenStepsCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  float runnerZ;  // where the runner stands; the gate is at 0
  std::function<void(GameObject* gate, GameObject* runner)> change;
};

class TriggerBetweenSteps : public TriggerTest, public ::testing::WithParamInterface<BetweenStepsCase> {};

TEST_P(TriggerBetweenSteps, CountsAsANewStartOfOverlap) {
  GameObject* gate = Trigger("Gate", 0.0f);
  GameObject* runner = Runner(GetParam().runnerZ);
  Step();
  const std::size_t before = journal.size();
  GetParam().change(gate, runner);
  Step(2);
  EXPECT_EQ(journal.size(), before + 2) << "one event each side, once";
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerBetweenSteps,
                         ::testing::Values(BetweenStepsCase{"GateClosedAndReopened", 0.0f,
                                                            [](GameObject* g, GameObject*) {
                                                              g->GetComponent<BoxCollider>()->SetEnabled(false);
                                                              g->GetComponent<BoxCollider>()->SetEnabled(true);
                                                            }},
                                           BetweenStepsCase{"RunnerHiddenAndShown", 0.0f,
                                                            [](GameObject*, GameObject* r) {
                                                              r->SetActive(false);
                                                              r->SetActive(true);
                                                            }},
                                           BetweenStepsCase{"RunnerVolumeCentreMovedIntoTheGate", 3.0f,
                                                            [](GameObject*, GameObject* r) {
                                                              r->GetComponent<BoxCollider>()->SetCenter({0, 0, -3});
                                                            }},
                                           BetweenStepsCase{"GateVolumeCentreMovedOntoTheRunner", 3.0f,
                                                            [](GameObject* g, GameObject*) {
                                                              g->GetComponent<BoxCollider>()->SetCenter({0, 0, 3});
                                                            }},
                                           BetweenStepsCase{"GateGrownOverTheRunner", 3.0f,
                                                            [](GameObject* g, GameObject*) {
                                                              g->GetComponent<BoxCollider>()->SetSize({1, 1, 7});
                                                            }},
                                           BetweenStepsCase{"GateScaledOverTheRunner", 3.0f,
                                                            [](GameObject* g, GameObject*) {
                                                              g->transform().SetLocalScale({1, 1, 7});
                                                            }}),
                         [](const ::testing::TestParamInfo<BetweenStepsCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// A gate that stood still for several steps (physics keeps its box from step to step), then
// changes: what it became decides alone.
struct AfterStandingCase {
  const char* name;
  friend void PrintTo(const AfterStandingCase& c, std::ostream* os) { *os << c.name; }  // listed by name
  bool gateIsTrigger;
  float runnerZ;  // where the runner stands; the gate's holder is at 0
  std::function<void(GameObject* holder, GameObject* gate)> change;
  std::size_t events;  // after the change
};

class TriggerAfterStanding : public TriggerTest, public ::testing::WithParamInterface<AfterStandingCase> {};

TEST_P(TriggerAfterStanding, TheChangeIsSeen) {
  GameObject* holder = world.Create("Holder");
  GameObject* gate = Trigger("Gate", 0.0f);
  gate->transform().SetParent(&holder->transform());
  gate->GetComponent<BoxCollider>()->SetIsTrigger(GetParam().gateIsTrigger);
  Runner(GetParam().runnerZ);
  Step(5);
  const std::size_t before = journal.size();
  GetParam().change(holder, gate);
  Step(2);
  EXPECT_EQ(journal.size() - before, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerAfterStanding,
    ::testing::Values(AfterStandingCase{"HolderMovedOntoTheRunner", true, 3.0f,
                                        [](GameObject* h, GameObject*) {
                                          h->transform().SetPosition({0, 0, 3});
                                        },
                                        2},
                      AfterStandingCase{
                          "SolidBlockTurnedTrigger", false, 0.0f,
                          [](GameObject*, GameObject* g) { g->GetComponent<BoxCollider>()->SetIsTrigger(true); }, 2},
                      AfterStandingCase{"TriggerTurnedSolidThenMovedOntoTheRunner", true, 3.0f,
                                        [](GameObject* h, GameObject* g) {
                                          g->GetComponent<BoxCollider>()->SetIsTrigger(false);
                                          h->transform().SetPosition({0, 0, 3});
                                        },
                                        0},
                      AfterStandingCase{"HolderSwitchedOffAndOnAgain", true, 0.0f,
                                        [](GameObject* h, GameObject*) {
                                          h->SetActive(false);
                                          h->SetActive(true);
                                        },
                                        2}),
    [](const ::testing::TestParamInfo<AfterStandingCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Solid scenery (no body) stands in the dynamics world too; keeping that copy up to date must
// not hide the move from the overlap tests of a trigger that carries a body.
TEST_F(TriggerTest, SolidSceneryMovedWhileEnabledIsTestedWhereItNowIs) {
  GameObject* sensor = Trigger("Sensor", 3.0f);
  sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* holder = world.Create("Holder");
  GameObject* block = world.Create("Block");
  block->transform().SetParent(&holder->transform());
  block->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  block->AddComponent<EnterLog>(&journal);
  Step(5);
  ASSERT_TRUE(journal.empty());

  holder->transform().SetPosition({0, 0, 3});  // onto the sensor
  Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Sensor <- Block", "Block <- Sensor"}));

  journal.clear();
  holder->transform().SetPosition({0, 0, -20});  // away again; the sensor then goes where it stood
  Step(2);
  sensor->transform().SetPosition({0, 0, 0});
  sensor->transform().Teleport();
  Step(2);
  sensor->transform().SetPosition({0, 0, 3});
  sensor->transform().Teleport();
  Step(2);
  EXPECT_TRUE(journal.empty()) << "nothing is left at the block's old places: " << journal.size() << " events";
}

}  // namespace
