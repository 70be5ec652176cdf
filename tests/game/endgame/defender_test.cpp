// One end-game defender as the prefab builds it: it wakes on anything, runs at the runner, falls
// over at the first touch of the runner (dodged or not) and gives up once no camera sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/endgame/EndGameEnemyMovePlayer.h"
#include "game/endgame/EndgameDefender.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "tests/game/endgame/DuelFixture.h"
#include "tests/game/endgame/EndGameContent.h"

namespace {

// Puts prefab-built defenders in the way of the duel fixture's runner and lets the world's frames
// carry them from waiting, through running, to lying as a ragdoll. The tests follow that path
// through the mover: its isMoving flag, the child's animator and the defender's currentRagdoll.
// The base SetUp has to run first, because the body added here hangs on runner->charTransform,
// which the base creates. Place and Thing supply what can touch: a defender reset to its post, and
// a box without a tag.
class Defender : public endgametest::DuelFixture {
 protected:
  void SetUp() override {
    DuelFixture::SetUp();
    // The runner's body as the runner prefab makes it: a tagged capsule riding on charTransform.
    engine::GameObject& carrier = runner->charTransform->gameObject();
    carrier.SetTag("Player");
    auto* body = carrier.AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.45f);
    body->SetHeight(1.9f);
    // The centre sits at half the 1.9 height, so the capsule stands on the carrier's origin
    // instead of reaching below it.
    body->SetCenter({0, 0.95f, 0});
    carrier.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  }
  /// A defender coming from `side`, waiting at distance `z` of the finish path.
  EndGameEnemyMovePlayer* Place(SwipeDir side, float z) {
    engine::GameObject* g = endgame_prefab::BuildEndGameDefender(world, nullptr, side, *endgametest::Anims());
    const float x = side == SwipeDir::Left ? -2.4f : 2.4f;
    g->transform().SetPosition({x, 0, z});
    // A frame passes before OnLevelInit so that the components just built are awake when the level
    // start reaches them.
    Frame();
    auto* mover = g->GetComponent<EndGameEnemyMovePlayer>();
    mover->OnLevelInit();
    return mover;
  }
  /// A kinematic box of no tag at `where`.
  engine::GameObject* Thing(engine::Vector3 where) {
    engine::GameObject* g = world.Create("Thing");
    g->transform().SetPosition(where);
    g->AddComponent<engine::BoxCollider>();
    g->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return g;
  }
};

TEST_F(Defender, WakesOnAnyObjectAndRunsAtTheRunner) {
  EndGameEnemyMovePlayer* mover = Place(SwipeDir::Left, 30.0f);
  EXPECT_EQ(mover->childAnimator->currentStateName(), "Idle");
  EXPECT_EQ(mover->moveObject.Get(), runner->charTransform.Get()) << "it runs at the runner's first child";
  Thing({0, 1.0f, 25.5f});  // inside the wake volume, across the road ahead of the defender
  Frames(3);
  ASSERT_TRUE(mover->isMoving) << "the wake volume reacts to whatever enters it";
  EXPECT_FALSE(mover->m_Collider->enabled());
  EXPECT_EQ(mover->childAnimator->currentStateName(), "Run");

  const engine::Vector3 from = mover->childObj->position();
  // Both ends of the run are compared with this single reading of the target. Run(0.5) is 30
  // frames, so the model must have covered half of moveSpeed, give or take 0.15.
  const engine::Vector3 target = runner->charTransform->position();
  Run(0.5);
  const engine::Vector3 to = mover->childObj->position();
  EXPECT_NEAR(engine::Vector3::Distance(from, to), mover->moveSpeed * 0.5f, 0.15f);
  EXPECT_LT(engine::Vector3::Distance(to, target), engine::Vector3::Distance(from, target));
  EXPECT_FALSE(mover->m_Defender->currentRagdoll);
}

TEST_F(Defender, SomethingNotTaggedPlayerTouchingTheModelDoesNothing) {
  EndGameEnemyMovePlayer* mover = Place(SwipeDir::Right, 30.0f);
  Start(0.8f, 96.45f, 4);
  duel->isActive = false;  // the runner stays at the start
  // The box overlaps the model from the first frame, one unit above its origin. It differs from
  // the runner's body in having no Player tag, so the touch alone must not knock the defender
  // over.
  Thing(mover->childObj->position() + engine::Vector3{0, 1.0f, 0});
  Frames(5);
  EXPECT_FALSE(mover->m_Defender->currentRagdoll);
  EXPECT_TRUE(mover->childAnimator->enabled());
}

struct ContactCase {
  const char* name;
  SwipeDir side;
  SwipeDir swipe;
  const char* runnerState;  // what the runner's model plays after the contact
};

class Contact : public Defender, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(Contact, EveryContactRagdollsTheDefenderAndTheDuelJudgesTheSwipe) {
  const ContactCase& c = GetParam();
  EndGameEnemyMovePlayer* mover = Place(c.side, 20.0f);
  Start(0.8f, 96.45f, 4);
  // Setting the direction directly keeps pointer reading out of this test. A defender from the
  // left answered Right is dodged and plays "Right"; the same defender answered Left is a hit and
  // plays "Stumble".
  duel->swipeDir = c.swipe;
  // Caps the wait at 300 frames, which is 5 s of game time, so a defender that misses the runner
  // fails the assertion below instead of hanging the test.
  int frames = 0;
  while (!mover->m_Defender->currentRagdoll && frames++ < 300) Frame();
  ASSERT_TRUE(mover->m_Defender->currentRagdoll) << "the defender never reached the runner";
  EXPECT_FALSE(mover->isMoving);
  EXPECT_FALSE(mover->childAnimator->enabled());
  for (auto& b : mover->m_Defender->bodyParts) EXPECT_FALSE(b->isKinematic()) << "its bodies fall freely";
  // The contact only asks for a state; the animator needs one more frame before currentStateName
  // shows it.
  Frame();
  EXPECT_EQ(model->currentStateName(), c.runnerState);
  EXPECT_TRUE(duel->isActive) << "one contact does not end a full bar";
}

INSTANTIATE_TEST_SUITE_P(
    EndGame, Contact,
    ::testing::Values(ContactCase{"FromLeftAnsweredRight", SwipeDir::Left, SwipeDir::Right, "Right"},
                      ContactCase{"FromLeftAnsweredLeft", SwipeDir::Left, SwipeDir::Left, "Stumble"},
                      ContactCase{"FromRightAnsweredLeft", SwipeDir::Right, SwipeDir::Left, "Left"},
                      ContactCase{"FromRightAnsweredRight", SwipeDir::Right, SwipeDir::Right, "Stumble"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Defender, ARunningDefenderThatNoCameraSeesBecomesARagdoll) {
  engine::GameObject* cam = world.Create("Camera");
  cam->transform().SetPosition({0, 4.0f, 0});
  cam->AddComponent<engine::Camera>();
  EndGameEnemyMovePlayer* runs = Place(SwipeDir::Left, 25.0f);
  EndGameEnemyMovePlayer* waits = Place(SwipeDir::Right, 25.0f);
  // The first one chases something far off to the side, out of the picture.
  engine::GameObject* far = world.Create("FarAway");
  far->transform().SetPosition({-400.0f, 0, 25.0f});
  runs->moveObject = &far->transform();
  // Starts the run directly, so nothing has to enter the wake volume. The target was swapped
  // first, so the defender heads sideways from its first step.
  runs->MoveTowardsChar();
  Frame();
  EXPECT_FALSE(runs->m_Defender->currentRagdoll) << "still in view";
  int frames = 0;
  while (!runs->m_Defender->currentRagdoll && frames++ < 600) Frame();
  EXPECT_TRUE(runs->m_Defender->currentRagdoll);
  EXPECT_FALSE(runs->isMoving);
  // It set out from x = -2.4, so passing -8 means it ran more than 5 units before giving up.
  EXPECT_LT(runs->childObj->position().x, -8.0f) << "it gave up only once out of the picture";

  // One that waits is left alone when the camera turns away.
  cam->transform().SetEulerAngles({0, 180.0f, 0});
  // The camera now looks the opposite way and sees neither post. Being out of view ends a run, but
  // must not topple a defender that has not started one.
  Frames(5);
  EXPECT_FALSE(waits->m_Defender->currentRagdoll);
}

TEST_F(Defender, StartOfLevelBringsARagdollBackToItsPostInOnePiece) {
  EndGameEnemyMovePlayer* mover = Place(SwipeDir::Left, 30.0f);
  Frame();
  std::vector<engine::Vector3> rest;
  for (auto& b : mover->m_Defender->bodyParts) rest.push_back(b->transform().localPosition());
  mover->MoveTowardsChar();
  Run(0.5);
  mover->StopMovement();
  Run(1.5);  // it falls over on the floor
  // The largest shift of a limb from its recorded pose. Without the check that something moved,
  // the restore checks below would pass even if the fall had never happened.
  float moved = 0.0f;
  for (std::size_t i = 0; i < rest.size(); ++i)
    moved = std::max(moved, (mover->m_Defender->bodyParts[i]->transform().localPosition() - rest[i]).Magnitude());
  EXPECT_GT(moved, 0.05f) << "the limbs fell out of their pose";
  mover->OnLevelInit();
  // No frame runs between OnLevelInit and these checks, so the pose, colliders, flags and
  // kinematic bodies have to be restored inside that call.
  for (std::size_t i = 0; i < rest.size(); ++i)
    EXPECT_NEAR((mover->m_Defender->bodyParts[i]->transform().localPosition() - rest[i]).Magnitude(), 0.0f, 0.02f)
        << "limb " << i << " is back in place";
  EXPECT_FALSE(mover->isMoving);
  EXPECT_TRUE(mover->m_Collider->enabled());
  EXPECT_FALSE(mover->m_Defender->currentRagdoll);
  EXPECT_TRUE(mover->m_Defender->m_Collider->enabled());
  EXPECT_EQ(mover->childObj->localPosition().x, 0.0f);
  EXPECT_EQ(mover->childObj->localPosition().z, 0.0f);
  EXPECT_NEAR(mover->childObj->localEulerAngles().y, 180.0f, 1e-3f);
  for (auto& b : mover->m_Defender->bodyParts) EXPECT_TRUE(b->isKinematic());
  // The animator is the exception: its return to "Idle" shows only after a frame.
  Frame();
  EXPECT_EQ(mover->childAnimator->currentStateName(), "Idle");
}

}  // namespace
