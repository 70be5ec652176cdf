// What the renderer would draw, checked without a GPU: the draw list a headless world builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Moves its object one unit along x in every fixed step, as a runner moved in FixedUpdate is.
struct StepMover : Component {
  // The move is a full unit per step, not scaled by the step's length, so x counts the steps taken
  // and a blend factor can be read straight off the drawn x.
  void FixedUpdate() override { transform().SetPosition(transform().position() + Vector3{1, 0, 0}); }
};

// Each test gets a fresh world, but Time, Screen and RenderSettings are static and outlive it.
// SetUp therefore puts them in a known state before any object is made.
class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no check runs with a GL
    // context present.
    ASSERT_FALSE(GraphicsDevice::IsAvailable()) << "these checks are meant to run without a GL context";
    Time::Reset();
    Screen::Set(540, 960);
    RenderSettings::Reset();
  }
  void TearDown() override {
    Screen::Set(1080, 1920);
    Time::Reset();
  }

  // Each call asks the factory for a mesh of its own. The tests tell boxes apart by mesh pointer,
  // so handing one shared mesh to several boxes would make them indistinguishable.
  GameObject* Box(const char* name, Vector3 at, std::shared_ptr<Material> mat = nullptr) {
    GameObject* g = world.Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshRenderer>(MeshFactory::Box(), std::move(mat));
    return g;
  }
  Camera* MakeCamera(Vector3 at) {
    GameObject* g = world.Create("Camera");
    g->transform().SetPosition(at);
    return g->AddComponent<Camera>();
  }
  // The draw of the renderer on `g` in the last built list, or null.
  const MeshDraw* DrawOf(const GameObject* g) const {
    // The lookup goes by mesh pointer and returns the first match, so `g` must have a MeshRenderer
    // whose mesh no other drawn object uses. The pointer returned goes into the current list; look
    // it up again after each BuildDrawList.
    const auto* mesh = g->GetComponent<MeshRenderer>()->mesh().get();
    for (const MeshDraw& d : rs.drawList().meshes)
      if (d.mesh.get() == mesh) return &d;
    return nullptr;
  }

  World world;
  // Bound from `world`, so it must stay declared after it: members are initialised in declaration
  // order.
  RenderSystem& rs = world.GetSystem<RenderSystem>();
};

TEST_F(DrawListTest, AnObjectMovedInTheFixedStepIsDrawnBetweenItsLastTwoSteps) {
  GameObject* runner = Box("Runner", {0, 0, 0});
  runner->AddComponent<StepMover>();
  runner->transform().SetInterpolate(true);
  const float step = Time::fixedDeltaTime();
  world.Frame(step);        // one step: from x = 0 to x = 1
  world.Frame(step * 0.5);  // no step, half way to the next
  ASSERT_NEAR(Time::fixedStepAlpha(), 0.5f, 1e-4f);
  // The poses are x = 0 before the step and x = 1 after it; at alpha 0.5 the drawn x is 0 + (1 -
  // 0) * 0.5 = 0.5, while the transform stays at 1.
  rs.BuildDrawList(Time::fixedStepAlpha());
  const MeshDraw* d = DrawOf(runner);
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->model.GetPosition().x, 0.5f, 1e-4f) << "half way between the two steps' poses";
  EXPECT_NEAR(d->bounds.center().x, 0.5f, 1e-4f) << "culled where it is drawn";
  EXPECT_FLOAT_EQ(runner->transform().position().x, 1.0f) << "the game state never sees the blend";

  // A jump (a level reset) is drawn where it lands, not glided to.
  runner->transform().SetPosition({10, 0, 0});
  // SetPosition alone does not say that the move is a jump. Blending from the last step's x = 1 to
  // 10 at alpha 0.5 would draw the box at 5.5.
  runner->transform().Teleport();
  rs.BuildDrawList(0.5f);
  EXPECT_NEAR(DrawOf(runner)->model.GetPosition().x, 10.0f, 1e-4f);

  // An object nobody flagged is drawn where it is, whatever the blend.
  GameObject* still = Box("Still", {3, 0, 0});
  // This one moves in the fixed step too but never calls SetInterpolate. Going from 3 to 4, it
  // would be drawn at 3.5 if the blend applied to everything.
  still->AddComponent<StepMover>();
  world.Frame(step);
  rs.BuildDrawList(0.5f);
  EXPECT_NEAR(DrawOf(still)->model.GetPosition().x, still->transform().position().x, 1e-4f);
}

TEST_F(DrawListTest, BodiesTheSimulationMovesAreBlendedKinematicOnesAreNot) {
  GameObject* ball = Box("Ball", {0, 5, 0});
  auto* body = ball->AddComponent<Rigidbody>();
  // Adding the body is enough to turn blending on; the test never calls SetInterpolate itself. The
  // flag then follows each change of the kinematic state, in both directions.
  EXPECT_TRUE(ball->transform().interpolate());
  body->SetIsKinematic(true);
  EXPECT_FALSE(ball->transform().interpolate()) << "placed by game code at frame rate";
  body->SetIsKinematic(false);
  EXPECT_TRUE(ball->transform().interpolate());

  // Falling under gravity over two steps and a half: drawn between the last two steps.
  const float step = Time::fixedDeltaTime();
  world.Frame(step);
  world.Frame(step);
  // Read before the half-step frame, which runs no further step, so this is the pose the last step
  // left. The drawn y lies between it and the higher pose of the step before.
  const float now = ball->transform().position().y;
  world.Frame(step * 0.5);
  rs.BuildDrawList(Time::fixedStepAlpha());
  const float drawn = DrawOf(ball)->model.GetPosition().y;
  EXPECT_LT(now, 5.0f) << "the body fell";
  EXPECT_GT(drawn, now) << "drawn above where the last step left it";
}

TEST_F(DrawListTest, EachCameraGetsWhatItSeesFrontToBackAndNothingPastTheFog) {
  MakeCamera({0, 0, 0});
  RenderSettings::fog = true;
  RenderSettings::fogEndDistance = 60.0f;
  GameObject* near = Box("Near", {0, 0, 10});
  GameObject* mid = Box("Mid", {0, 0, 30});
  GameObject* fogged = Box("Fogged", {0, 0, 80});
  GameObject* behind = Box("Behind", {0, 0, -10});
  auto glass = Material::Create(Color(1, 1, 1, 0.5f), ShaderKind::LitTransparent, "Glass");
  GameObject* pane = Box("Pane", {0, 0, 20}, glass);
  // The reference is to the render system's own list, the one DrawOf searches, which is why the
  // addresses of draws can be compared below. A later build refills it, so `v` must not be used
  // after the fog is switched off.
  const DrawList& list = rs.BuildDrawList(0.0f);
  ASSERT_EQ(list.viewCount, 1u);
  const ViewDraws& v = list.views[0];
  std::vector<std::string> opaque;
  // An opaque entry holds an index into `meshes`, not the draw itself. The pane at z = 20 lies
  // between Near and Mid but is missing here, because its transparent material puts it in
  // `blended`.
  for (const auto& o : v.opaque)
    opaque.push_back(list.meshes[o.draw].mesh == near->GetComponent<MeshRenderer>()->mesh()  ? "Near"
                     : list.meshes[o.draw].mesh == mid->GetComponent<MeshRenderer>()->mesh() ? "Mid"
                                                                                             : "other");
  EXPECT_EQ(opaque, (std::vector<std::string>{"Near", "Mid"})) << "front to back; past the fog and behind: left out";
  ASSERT_EQ(v.blended.size(), 1u);
  EXPECT_TRUE(v.blended[0].isMesh);
  EXPECT_EQ(&list.meshes[v.blended[0].index], DrawOf(pane));
  (void)fogged;
  (void)behind;

  RenderSettings::fog = false;
  // The three are Near, Mid and Fogged at z = 80. Behind is still out of view and the pane is
  // still blended.
  EXPECT_EQ(rs.BuildDrawList(0.0f).views[0].opaque.size(), 3u) << "without fog the far box shows";
}

TEST_F(DrawListTest, FarMeshesAreDrawnAtACoarserLevelOfDetail) {
  auto sphere = MeshFactory::Sphere(24, 16);
  // Fatal, because both levels are indexed straight after.
  ASSERT_EQ(sphere->lods.size(), 2u);
  EXPECT_LT(sphere->lods[0].mesh->triangleCount(), sphere->triangleCount());
  EXPECT_LT(sphere->lods[1].mesh->triangleCount(), sphere->lods[0].mesh->triangleCount());
  MakeCamera({0, 0, 0});
  RenderSettings::fog = false;
  GameObject* nearBall = world.Create("NearBall");
  nearBall->transform().SetPosition({0, 0, 2});
  // Both balls share one mesh, so DrawOf could not tell them apart; the front-to-back order does,
  // with the near ball first. The level is chosen per view entry, so the same sphere can appear at
  // two levels in one list.
  nearBall->AddComponent<MeshRenderer>(sphere, nullptr);
  GameObject* farBall = world.Create("FarBall");
  farBall->transform().SetPosition({0, 0, 200});
  farBall->AddComponent<MeshRenderer>(sphere, nullptr);
  const DrawList& list = rs.BuildDrawList(0.0f);
  ASSERT_EQ(list.views[0].opaque.size(), 2u);
  EXPECT_EQ(list.views[0].opaque[0].mesh, sphere.get()) << "close up: the full mesh";
  EXPECT_EQ(list.views[0].opaque[1].mesh, sphere->lods.back().mesh.get()) << "far off: the coarsest level";
}

TEST_F(DrawListTest, OnlyOpaqueLitCastersGoIntoTheShadowPass) {
  MakeCamera({0, 2, -5});
  GameObject* sun = world.Create("Sun");
  sun->transform().SetEulerAngles({50, 0, 0});
  sun->AddComponent<Light>();
  GameObject* caster = Box("Caster", {0, 0, 5});
  GameObject* noCast = Box("NoCast", {1, 0, 5});
  // Each box from here on fails for a different reason: this one by its flag, Glass by its
  // transparent shader, Glow by being unlit, and FarAway by its distance of 500. Only Caster is
  // left.
  noCast->GetComponent<MeshRenderer>()->castShadows = false;
  Box("Glass", {2, 0, 5}, Material::Create(Color(1, 1, 1, 0.4f), ShaderKind::LitTransparent, "Glass"));
  Box("Glow", {3, 0, 5}, Material::Create(Color::white(), ShaderKind::Unlit, "Glow"));
  Box("FarAway", {0, 0, 500});
  const DrawList& list = rs.BuildDrawList(0.0f);
  ASSERT_TRUE(list.shadow.on);
  ASSERT_EQ(list.shadow.casters.size(), 1u);
  EXPECT_EQ(&list.meshes[list.shadow.casters[0].draw], DrawOf(caster));
}

TEST_F(DrawListTest, ParticlesBecomeCameraFacingQuadsWithoutAGpu) {
  MakeCamera({0, 0, -10});
  GameObject* g = world.Create("Dust");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->startSpeed = {0, 0};
  ps->startSize = {2, 2};
  ps->startRotation = {0, 0};
  // With speed and rotation zero and size fixed at 2, the corners can be predicted. Three
  // particles give one batch of three quads, with four vertices each, so 12 in all.
  ps->Emit(3);
  const DrawList& list = rs.BuildDrawList(0.0f);
  ASSERT_EQ(list.quads.size(), 1u);
  const QuadBatch& q = list.quads[0];
  EXPECT_EQ(q.quadCount, 3u);
  EXPECT_TRUE(q.softDot);
  ASSERT_EQ(list.quadVertices.size(), 12u);
  // A billboard lies across the view (the camera looks along +z): its corners share a depth.
  for (int k = 1; k < 4; ++k)
    EXPECT_NEAR(list.quadVertices[static_cast<std::size_t>(k)].position.z, list.quadVertices[0].position.z, 1e-4f);
  // Corners 0 and 3 share a side of the quad, hence the distance 2; across the diagonal it would
  // be about 2.83.
  EXPECT_NEAR(Vector3::Distance(list.quadVertices[0].position, list.quadVertices[3].position), 2.0f, 1e-3f);
  // The whole batch is a single blended entry, and `isMesh` false says that its index is not one
  // into `meshes`.
  ASSERT_EQ(list.views[0].blended.size(), 1u);
  EXPECT_FALSE(list.views[0].blended[0].isMesh);
}

TEST_F(DrawListTest, ALabelsGlyphsBecomeQuadsAtItsPose) {
  MakeCamera({0, 0, -10});
  GameObject* g = world.Create("Label");
  g->transform().SetPosition({4, 0, 0});
  auto* label = g->AddComponent<TextLabel>();
  if (!label->font) GTEST_SKIP() << "no font found on this machine";
  label->SetText("AB");
  const DrawList& list = rs.BuildDrawList(0.0f);
  std::uint32_t glyphs = 0;
  // Glyphs are summed over all batches, so the check holds however they are spread over glyph
  // pages: "AB" needs two quads in total.
  for (const QuadBatch& q : list.quads) {
    EXPECT_EQ(q.kind, QuadBatch::Kind::Label);
    EXPECT_NE(q.texture, nullptr) << "a glyph page";
    glyphs += q.quadCount;
  }
  EXPECT_EQ(glyphs, 2u);
  // The tolerance accepts x from 2 to 6, wide enough for the letters' own width, yet quads left
  // around the origin would fail.
  for (const QuadVertex& v : list.quadVertices) EXPECT_NEAR(v.position.x, 4.0f, 2.0f) << "around the label";
}

TEST_F(DrawListTest, StaticBatchesAreCutIntoCellsEachWithACoarseLevel) {
  auto leaf = Material::Create(Color::Hex(0x4CB848));
  StaticBatch batch(20.0f);
  auto sphere = MeshFactory::Sphere(16, 10);
  // With cells of 20, z = 1 and 5 fall in cell 0, 25 in cell 1 and 65 in cell 3. Cell 2 is empty
  // and gets no object.
  for (float z : {1.0f, 5.0f, 25.0f, 65.0f}) batch.Add(sphere, leaf, {0, 0, z}, Vector3::one());
  auto made = batch.Build(world, "Trees");
  ASSERT_EQ(made.size(), 3u) << "cells 0, 1 and 3 along z";
  const auto& first = made[0]->GetComponent<MeshRenderer>()->mesh();
  // Cell 0 merges two spheres, so it has twice the triangles of one. Its single coarse level
  // merges the spheres' own coarsest levels in the same way.
  EXPECT_EQ(first->triangleCount(), 2 * sphere->triangleCount());
  ASSERT_EQ(first->lods.size(), 1u);
  EXPECT_EQ(first->lods[0].mesh->triangleCount(), 2 * sphere->lods.back().mesh->triangleCount());
}

}  // namespace

// The light tier's sky is worked out at a coarse grid unless the sun's disc may be in view: a
// direction counts as seen up to the picture's corners plus the margin, whichever way it lies.
TEST(ViewDrawsTest, ADirectionMayBeSeenUpToThePicturesCornersAndTheMargin) {
  ViewDraws v;
  v.forward = Vector3::forward();
  // 58 degrees high at 540 x 960: the corners lie about 32 degrees off the view's axis.
  v.proj = Matrix4x4::Perspective(58.0f, 540.0f / 960.0f, 0.1f, 500.0f);
  // Euler takes pitch before yaw, the reverse of this helper's parameters, and a negative pitch
  // looks up.
  auto at = [](float yawDeg, float pitchDeg) { return Quaternion::Euler(pitchDeg, yawDeg, 0) * Vector3::forward(); };
  const float margin = 8.0f * Mathf::Deg2Rad;
  struct Case {
    const char* what;
    Vector3 direction;
    bool seen;
  };
  // Half the height is 29 degrees, so 31 up is already off the top edge but inside the 32 of the
  // corners. The margin of 8 stretches the limit to about 40: 36 passes, 42 does not.
  const Case cases[] = {
      {"straight ahead", at(0, 0), true},
      {"just above the top edge", at(0, -31), true},
      {"past the top edge, within the margin", at(0, -36), true},
      {"past the margin above", at(0, -42), false},
      {"past the margin to the side", at(45, 0), false},
      {"behind", at(180, 0), false},
      {"straight up", Vector3::up(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(v.MaySee(c.direction, margin), c.seen) << c.what;
  // Up is 90 degrees off the axis and was refused under the perspective above; with this
  // projection the angle no longer decides.
  v.proj = Matrix4x4::Orthographic(-5, 5, -5, 5, 0.1f, 100.0f);
  EXPECT_TRUE(v.MaySee(Vector3::up(), margin)) << "an orthographic view's sky is one direction: drawn exactly";
}
