// Balls, holders, barbells, cones, defenders, sliders, the jump pad and the dunk bar: what each
// contact does to the runner's power, that each reacts once per level, and their level resets.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/runner/CharController.h"
#include "game/track/BasketBarController.h"
#include "game/track/CollectableBarbellController.h"
#include "game/track/CollectableController.h"
#include "game/track/CollectableHolderController.h"
#include "game/track/ConeController.h"
#include "game/track/EnemyController.h"
#include "game/track/JumperCollisionController.h"
#include "game/track/MovingEnemyController.h"
#include "sdk/data/DataModel.h"
#include "tests/game/track/TrackWorld.h"

using KiteSDK::DataModel;
using tracktest::TrackWorld;

namespace {

// Exercises the track objects a runner touches, mostly by calling OnTriggerEnter directly and
// reading the change from the runner's totalPowerAmount. The usual cycle is build, adjust fields,
// OnLevelInit, contact, then OnLevelRefresh to arm the object again. The table-driven test takes
// each kind of pickup and obstacle through that cycle, and the tests after it look at looks,
// labels, animation states and the jump pad's arc. The dunk bar is assembled by hand from UI
// components and needs no runner.
struct ContactCase {
  const char* name;
  const char* prefab;
  std::function<void(engine::GameObject&)> prepare;  // after building, before OnLevelInit
  int delta;                                         // with the default item points +1 / -3
  friend void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
};

// An object can carry more than one LevelItem, so all of those on it are initialised, found
// through their common base class.
void InitAll(engine::GameObject& g) {
  for (LevelItem* item : g.GetComponents<LevelItem>()) item->OnLevelInit();
}

class Contact : public ::testing::TestWithParam<ContactCase> {};

// Goes through three rounds from a power of 30. A cone gives 27 on the first contact, stays at 27
// on the second, and gives 24 after the refresh. The refresh alone must arm the object, as
// OnLevelInit is not called again.
TEST_P(Contact, ChangesPowerByItsAmountOncePerLevel) {
  const ContactCase& c = GetParam();
  TrackWorld t;
  t.AddRunner(30);
  engine::GameObject* g = t.Build(c.prefab);
  // Has to come before InitAll, because OnLevelInit applies the type that the preparation sets.
  // Rows with nothing to change pass nullptr, which makes the std::function empty and skips the
  // call.
  if (c.prepare) c.prepare(*g);
  InitAll(*g);
  // The table does not say which component reacts, so the contact goes to all of them, as one
  // trigger event would.
  for (engine::Component* comp : g->GetComponents<engine::Component>()) comp->OnTriggerEnter(t.Toucher("Untagged"));
  EXPECT_EQ(t.runner->totalPowerAmount, 30 + c.delta);
  // The handlers are called directly, so a disabled collider would not stop this contact; the
  // component itself has to refuse it.
  for (engine::Component* comp : g->GetComponents<engine::Component>()) comp->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 30 + c.delta) << "a second contact in the same level";
  // A refreshed level arms it again.
  for (LevelItem* item : g->GetComponents<LevelItem>()) item->OnLevelRefresh();
  for (engine::Component* comp : g->GetComponents<engine::Component>()) comp->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 30 + 2 * c.delta);
}

// Only for prefabs that carry a CollectableController, since the lookup result is used unchecked.
// Good and bad balls share one prefab and differ by this field, whereas the bad barbell has a
// prefab of its own.
void MakeBad(engine::GameObject& g) { g.GetComponent<CollectableController>()->type = CollectableType::BAD; }

// The last argument turns each row's name into the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Contact,
                         ::testing::Values(ContactCase{"GoodBall", "Ball", nullptr, 1},
                                           ContactCase{"BadBall", "Ball", MakeBad, -3},
                                           ContactCase{"GoodBarbell", "Barbell", nullptr, 1},
                                           ContactCase{"BadBarbell", "BadBarbell", nullptr, -3},
                                           ContactCase{"Cone", "Cone", nullptr, -3},
                                           ContactCase{"Defender", "Defender", nullptr, -3},
                                           ContactCase{"WalkingDefender", "MovingDefender", nullptr, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the name Contact with the table above, because the parameterised tests
// are registered under Table/Contact. From 50, the ball adds 4 to reach 54 and the defender takes
// 7 to reach 47.
TEST(Contact, AmountsFollowTheTunedItemPoints) {
  TrackWorld t;
  t.AddRunner(50);
  // Both values are set before any OnLevelInit, which is where the defender picks up its amount.
  DataModel::PositiveItemPoints().SetValue(4);
  DataModel::NegativeItemPoints().SetValue(-7);
  auto* good = t.Build("Ball")->GetComponent<CollectableController>();
  good->OnLevelInit();
  good->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 54);
  auto* defender = t.Build("Defender")->GetComponent<EnemyController>();
  defender->OnLevelInit();
  EXPECT_EQ(defender->addedAmount, -7) << "read at OnLevelInit, not the constructor's -5";
  defender->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 47);
}

TEST(Holder, ABadHolderTurnsEveryBallBadAlsoBallsAuthoredGood) {
  TrackWorld t;
  t.AddRunner(30);
  engine::GameObject* row = t.Build("BallRow");
  auto* holder = row->GetComponent<CollectableHolderController>();
  auto balls = row->GetComponentsInChildren<CollectableController>();
  ASSERT_GE(balls.size(), 2u);
  // Each ball starts out good, so a bad one afterwards can only be the holder's doing.
  for (auto* b : balls) b->type = CollectableType::GOOD;
  holder->collectablesType = CollectableType::BAD;
  // Only the holder is initialised; it must pass its type on to the balls and switch their looks
  // without further calls from the test.
  holder->OnLevelInit();
  for (auto* b : balls) {
    EXPECT_EQ(b->type, CollectableType::BAD);
    EXPECT_TRUE(b->badObject.Get()->activeSelf());
    EXPECT_FALSE(b->goodObject.Get()->activeSelf());
  }
  // 30 - 3 = 27, so the ball's amount changed along with its look.
  balls.front()->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 27);
  // And a good holder turns them back.
  holder->collectablesType = CollectableType::GOOD;
  // The refresh comes first because the front ball has been collected and must be armed again;
  // OnLevelInit then applies the new type. The next contact adds 1 to 27.
  holder->OnLevelRefresh();
  holder->OnLevelInit();
  for (auto* b : balls) EXPECT_TRUE(b->goodObject.Get()->activeSelf());
  balls.front()->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 28);
}

TEST(Ball, CollectingHidesTheLookAndShowsTheBurstRefreshBringsItBack) {
  TrackWorld t;
  auto* ball = t.Build("Ball")->GetComponent<CollectableController>();
  ball->OnLevelInit();
  ball->OnTriggerEnter(t.Toucher());
  // The visible ball must stay the prefab's first child, as it is found by index here.
  EXPECT_FALSE(ball->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_TRUE(ball->collectedParticle.Get()->activeSelf());
  EXPECT_FALSE(ball->m_Collider->enabled());
  ball->OnLevelRefresh();
  EXPECT_TRUE(ball->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(ball->collectedParticle.Get()->activeSelf());
  EXPECT_TRUE(ball->m_Collider->enabled());
}

TEST(Defender, UnderAHoopItIgnoresContactsAndKeepsItsLabel) {
  TrackWorld t;
  t.AddRunner(30);
  auto* d = t.Build("Hoop")->GetComponentInChildren<EnemyController>();
  ASSERT_TRUE(d->isPotBottom);
  // Set before OnLevelInit, to show that initialising a defender under a hoop leaves the text
  // alone.
  d->SetHeadText("明星", engine::Color::white());
  d->OnLevelInit();
  EXPECT_EQ(d->m_Text->text(), "明星");
  d->OnTriggerEnter(t.Toucher());
  EXPECT_EQ(t.runner->totalPowerAmount, 30);
}

TEST(Defender, ItsOwnLimbsNeverCountAsAContact) {
  TrackWorld t;
  t.AddRunner(30);
  auto* d = t.Build("Defender")->GetComponent<EnemyController>();
  // At this distance the runner's own body cannot touch the defender during the frames below and
  // change the power.
  d->transform().SetPosition({40, 0, 40});  // away from the runner, who stands at the origin
  d->OnLevelInit();
  ASSERT_FALSE(d->bodyParts.empty());
  d->OnTriggerEnter(*d->bodyParts.front().Get()->gameObject().GetComponent<engine::Collider>());
  EXPECT_EQ(t.runner->totalPowerAmount, 30);
  // Still enabled, so the limb did not use up the defender's one contact for the level.
  EXPECT_TRUE(d->m_Collider->enabled());
  t.Frames(30);  // the physics step pairs its trigger with its kinematic limbs
  EXPECT_EQ(t.runner->totalPowerAmount, 30);
}

TEST(Defender, AWalkerWalksAndAStanderStands) {
  TrackWorld t;
  auto* stander = t.Build("Defender")->GetComponent<EnemyController>();
  auto* walker = t.Build("MovingDefender")->GetComponent<EnemyController>();
  ASSERT_TRUE(walker->isMoving);
  stander->OnLevelInit();
  walker->OnLevelInit();
  // No frame runs after OnLevelInit, so that call itself must have put the animator into its
  // state.
  EXPECT_EQ(stander->m_Animator->currentStateName(), "Idle");
  EXPECT_EQ(walker->m_Animator->currentStateName(), "Walk");
}

TEST(SlidingDefender, NeighboursStartAtDifferentPointsOfTheirSlide) {
  TrackWorld t;
  std::set<float> offsets;
  for (int i = 0; i < 4; ++i) {
    auto* slider = t.Build("SlidingDefender")->GetComponent<MovingEnemyController>();
    slider->isLeft = i % 2 == 0;
    slider->OnLevelInit();
    auto* a = slider->GetComponent<engine::Animator>();
    EXPECT_EQ(a->currentStateName(), slider->isLeft ? "MoveLeft" : "MoveRight");
    EXPECT_FLOAT_EQ(a->GetFloat("OffSet"), slider->offset());
    // The offset must be the animator's actual starting point in the clip, not just a stored
    // parameter.
    EXPECT_NEAR(a->normalizedTime(), slider->offset(), 1e-4);
    offsets.insert(slider->offset());
  }
  // A set drops equal values, so two sliders sharing an offset would leave fewer than four
  // entries.
  EXPECT_EQ(offsets.size(), 4u) << "four sliders, four offsets";
}

TEST(JumpPad, TouchingItShowsThePickupsAndSendsTheRunnerAlongItsArc) {
  TrackWorld t;
  t.AddRunner(30);
  engine::GameObject* root = t.Build("JumpPad");
  auto* pad = root->GetComponent<JumperCollisionController>();
  ASSERT_EQ(pad->bezierRoutePoints.size(), 8u) << "sampled when shown";
  // This is the straight line between the first and last sample, not the length along the arc.
  EXPECT_FLOAT_EQ(pad->dist, engine::Vector3::Distance(pad->bezierRoutePoints.front(), pad->bezierRoutePoints.back()));
  EXPECT_FALSE(pad->itemHolder.Get()->activeSelf());
  EXPECT_TRUE(pad->hoop.Get()->activeSelf());
  pad->OnTriggerEnter(t.Toucher());
  EXPECT_TRUE(pad->itemHolder.Get()->activeSelf());
  // The runner receives all the sampled points together with the pad's distance.
  EXPECT_EQ(t.runner->points.size(), 8u);
  EXPECT_FLOAT_EQ(t.runner->totalDistance, pad->dist);
  pad->OnTriggerEnter(t.Toucher());  // once per showing
  // Hidden and shown again (the next level), it is armed and its pickups are reset.
  auto balls = pad->itemHolder.Get()->GetComponentsInChildren<CollectableController>(true);
  ASSERT_FALSE(balls.empty());
  // One pickup is used up on purpose, so that the reset checked at the end has something to undo.
  balls.front()->OnTriggerEnter(t.Toucher());
  root->SetActive(false);
  // Hiding the pad is enough to arm it again; showing it then hides the pickups and resets them,
  // even the collected one.
  EXPECT_TRUE(pad->m_Collider->enabled());
  root->SetActive(true);
  EXPECT_FALSE(pad->itemHolder.Get()->activeSelf());
  EXPECT_TRUE(balls.front()->m_Collider->enabled());
}

// Wires a bar to an image and a caption without a prefab. The four colours all differ, so each
// assertion can tell which one was applied.
class DunkBar : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* g = t.world->Create("Bar");
    bar = g->AddComponent<BasketBarController>();
    engine::GameObject* fill = t.world->Create("Fill");
    image = fill->AddComponent<engine::Image>();
    text = t.world->Create("Caption")->AddComponent<engine::Text>();
    bar->frontImage = image;
    bar->frontText = text;
    bar->colorG = engine::Color::green();
    bar->colorR = engine::Color::red();
    bar->dunkStartColor = engine::Color::white();
    bar->dunkFeverColor = engine::Color::yellow();
    // FillAmount on the bar adds to the current fill, so each test has to start from a known zero.
    image->SetFillAmount(0.0f);
  }
  TrackWorld t;
  // The world's objects own these components; the fixture only borrows them while t is alive.
  BasketBarController* bar = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
};

// The second call adds to the first: 0.5 + 0.075 = 0.575, and that value already counts as fever.
// The status, image colour and caption colour must change together.
TEST_F(DunkBar, ExactlyTheThresholdShowsTheFeverColours) {
  bar->FillAmount(0.5f);
  EXPECT_FALSE(bar->GetBasketStatus());
  EXPECT_EQ(image->color(), engine::Color::red());
  EXPECT_EQ(text->color(), engine::Color::white());
  bar->FillAmount(0.075f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.575f);
  EXPECT_TRUE(bar->GetBasketStatus());
  EXPECT_EQ(image->color(), engine::Color::green());
  EXPECT_EQ(text->color(), engine::Color::yellow());
}

// From 0, adding 3 stops at 1; from there, subtracting 5 stops at 0.
TEST_F(DunkBar, TheFillStaysWithinZeroAndOne) {
  bar->FillAmount(3.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  bar->FillAmount(-5.0f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

// A fill of 0.8 is past the fever threshold, so the white caption shows that closing also resets
// the colour. No frame runs in between.
TEST_F(DunkBar, PutAwayAtOnceItIsEmpty) {
  bar->FillAmount(0.8f);
  bar->CloseBarInstant(false);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_EQ(text->color(), engine::Color::white());
}

}  // namespace
