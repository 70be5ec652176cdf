#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class SharedMaterial : public ::testing::Test {
 protected:
  MeshRenderer* Make(const char* name) {
    GameObject* g = world.Create(name);
    return g->AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
  }
  World world;
  std::shared_ptr<Material> shared = Material::Create(Color::Hex(0x8C96A8));
};

TEST_F(SharedMaterial, APropertyBlockRecoloursOneRendererAndLeavesTheMaterialAlone) {
  MeshRenderer* gate = Make("Gate");
  MeshRenderer* other = Make("OtherGate");
  MaterialPropertyBlock mpb;
  mpb.SetColor("_Color", Color::Hex(0xFFC21A));
  gate->SetPropertyBlock(mpb);

  EXPECT_EQ(gate->ResolvedColor(), Color::Hex(0xFFC21A));
  EXPECT_EQ(other->ResolvedColor(), Color::Hex(0x8C96A8));
  EXPECT_EQ(shared->color(), Color::Hex(0x8C96A8));
  EXPECT_EQ(gate->sharedMaterial(), shared);
  // The block was copied: changing it afterwards does nothing until it is applied again.
  mpb.SetColor("_Color", Color::red());
  EXPECT_EQ(gate->ResolvedColor(), Color::Hex(0xFFC21A));
  gate->SetPropertyBlock(mpb);
  EXPECT_EQ(gate->ResolvedColor(), Color::red());
  // Properties the block leaves out still come from the material.
  shared->SetFloat("_GrayscaleAmount", 1.0f);
  EXPECT_EQ(gate->ResolvedFloat("_GrayscaleAmount"), 1.0f);
  // An empty block removes the override.
  gate->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(gate->HasPropertyBlock());
  EXPECT_EQ(gate->ResolvedColor(), Color::Hex(0x8C96A8));
}

TEST_F(SharedMaterial, ChangingTheSharedMaterialChangesEveryUser) {
  MeshRenderer* a = Make("A");
  MeshRenderer* b = Make("B");
  shared->SetColor(Color::green());
  EXPECT_EQ(a->ResolvedColor(), Color::green());
  EXPECT_EQ(b->ResolvedColor(), Color::green());
}

TEST_F(SharedMaterial, TheInstanceMaterialIsTheRenderersOwn) {
  MeshRenderer* a = Make("A");
  MeshRenderer* b = Make("B");
  std::shared_ptr<Material> own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->material(), own);  // made once
  own->SetColor(Color::blue());
  EXPECT_EQ(a->ResolvedColor(), Color::blue());
  EXPECT_EQ(b->ResolvedColor(), Color::Hex(0x8C96A8));
  EXPECT_EQ(shared->color(), Color::Hex(0x8C96A8));
  a->SetSharedMaterial(shared);
  EXPECT_NE(a->material(), shared);  // a new instance again, of the material now assigned
}

TEST(RenderRegistry, RenderersTakePartOnlyWhileActiveAndEnabled) {
  World world;
  GameObject* g = world.Create("Box");
  auto* r = g->AddComponent<MeshRenderer>(MeshFactory::Box(), Material::Create(Color::white()));
  auto& rs = world.GetSystem<RenderSystem>();
  auto has = [&] { return std::find(rs.renderers().begin(), rs.renderers().end(), r) != rs.renderers().end(); };
  EXPECT_TRUE(has());
  g->SetActive(false);
  EXPECT_FALSE(has());
  g->SetActive(true);
  r->SetEnabled(false);
  EXPECT_FALSE(has());
  r->SetEnabled(true);
  EXPECT_TRUE(has());
  g->transform().SetPosition({10, 0, 0});
  EXPECT_NEAR(r->bounds().center().x, 10.0f, 1e-4);
  EXPECT_NEAR(r->bounds().size().y, 1.0f, 1e-4);
}

TEST(MeshFactory, PrimitivesAreClosedAndFaceOutwards) {
  // Every triangle's winding agrees with its vertex normals, and the normals point away from the
  // centre: culling and lighting both depend on it.
  for (auto mesh : {MeshFactory::Box(), MeshFactory::Sphere(), MeshFactory::Capsule(), MeshFactory::Cylinder(),
                    MeshFactory::Torus(0.5f, 0.2f)}) {
    ASSERT_GT(mesh->triangleCount(), 0) << mesh->name;
    for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) {
      Vector3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
              c = mesh->vertices[mesh->triangles[i + 2]];
      Vector3 face = Vector3::Cross(b - a, c - a);
      Vector3 n = mesh->normals[mesh->triangles[i]] + mesh->normals[mesh->triangles[i + 1]] +
                  mesh->normals[mesh->triangles[i + 2]];
      ASSERT_GE(Vector3::Dot(face, n), 0.0f) << mesh->name << " triangle " << i / 3;
    }
    EXPECT_NEAR(mesh->bounds().center().Magnitude(), 0.0f, 1e-3) << mesh->name;
  }
  EXPECT_NEAR(MeshFactory::Capsule()->bounds().size().y, 2.0f, 1e-3);
  EXPECT_NEAR(MeshFactory::Sphere()->bounds().size().x, 1.0f, 1e-3);
}

TEST(MeshFactory, ARoadStripFollowsItsPathAtTheGivenWidth) {
  // A quarter turn of radius 10 from (0,0,0) heading +z to (10,0,10) heading +x.
  auto sampler = [](float d) {
    float a = d / 10.0f;
    return MeshFactory::PathPose{{10.0f - 10.0f * std::cos(a), 0, 10.0f * std::sin(a)},
                                 Quaternion::Euler(0, a * 57.2957795f, 0)};
  };
  float length = 10.0f * 1.5707963f;
  auto road = MeshFactory::RoadStrip(sampler, length, 4.0f, 0.25f, 0.1f, 0.3f);
  // Every vertex of the flat top lies within half the width of the curve's centre line.
  int top = 0;
  for (std::size_t i = 0; i < road->vertices.size(); ++i) {
    Vector3 v = road->vertices[i];
    if (std::fabs(v.y) > 1e-4f || road->normals[i].y < 0.99f) continue;
    float fromCentre = std::fabs(Vector3::Distance(v, {10, 0, 0}) - 10.0f);
    EXPECT_LE(fromCentre, 2.0f + 1e-3f);
    ++top;
  }
  EXPECT_GT(top, 0);
  // Cut across only as often as it must: never further apart than half a kerb stripe (the 4 m
  // road's stripes are 3 m), and each straight piece bends away from the curve by at most 2 cm.
  // The left road edge is the seventh point of each 14-point cross-section.
  const std::size_t rings = road->vertices.size() / 14;
  EXPECT_LT(rings * 2, static_cast<std::size_t>(length / 0.25f)) << "cut at every step of the path's sampling";
  for (std::size_t r = 0; r + 1 < rings; ++r) {
    Vector3 a = road->vertices[r * 14 + 6], b = road->vertices[(r + 1) * 14 + 6];
    EXPECT_LE(Vector3::Distance(a, b), 1.5f + 1e-3f) << "ring " << r;
    const float radius = Vector3::Distance(a, {10, 0, 0});
    EXPECT_LE(radius - Vector3::Distance((a + b) * 0.5f, {10, 0, 0}), 0.02f + 1e-3f) << "ring " << r;
  }
  // Kerbs included: 2 + 0.3 out from the centre line at both ends.
  EXPECT_NEAR(road->bounds().min.x, -2.3f, 0.05f);
  EXPECT_NEAR(road->bounds().max.z, 12.3f, 0.05f);
}

TEST(Camera, ScreenPointsRoundTripAndFollowTheView) {
  World world;
  Screen::Set(540, 960);
  GameObject* g = world.Create("Camera");
  auto* cam = g->AddComponent<Camera>();
  g->transform().SetPosition({0, 2, -10});
  Vector3 s = cam->WorldToScreenPoint({0, 2, 0});
  EXPECT_NEAR(s.x, 270, 0.01);
  EXPECT_NEAR(s.y, 480, 0.01);
  EXPECT_NEAR(s.z, 10, 1e-3);
  Vector3 right = cam->WorldToScreenPoint({1, 3, 0});
  EXPECT_GT(right.x, 270);
  EXPECT_GT(right.y, 480);  // screen y grows upwards
  Vector3 back = cam->ScreenToWorldPoint(right);
  EXPECT_NEAR(back.x, 1, 1e-3);
  EXPECT_NEAR(back.y, 3, 1e-3);
  EXPECT_NEAR(back.z, 0, 1e-3);
  Ray ray = cam->ScreenPointToRay({270, 480});
  EXPECT_NEAR(ray.direction.z, 1, 1e-4);
  EXPECT_EQ(Camera::main(), cam);
  Screen::Set(1080, 1920);
}

TEST(ParticleSystem, BurstsPlayStopAndRestart) {
  World world;
  GameObject* g = world.Create("Confetti");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->bursts = {{0.0f, 40}, {0.5f, 10}};
  ps->startLifetime = {1.0f, 1.0f};
  ps->duration = 1.0f;
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  world.Frame(0.1);
  EXPECT_EQ(ps->particleCount(), 40);
  for (int i = 0; i < 5; ++i) world.Frame(0.1);
  EXPECT_EQ(ps->particleCount(), 50);
  for (int i = 0; i < 10; ++i) world.Frame(0.1);
  EXPECT_EQ(ps->particleCount(), 0);  // non-looping: all lived out
  EXPECT_FALSE(ps->isPlaying());
  ps->Restart();
  world.Frame(0.1);
  EXPECT_EQ(ps->particleCount(), 40);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, AContinuousEmitterEmitsAtItsRateInWorldSpace) {
  World world;
  GameObject* g = world.Create("SpeedLines");
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->rateOverTime = 30.0f;
  ps->looping = true;
  ps->startLifetime = {10.0f, 10.0f};
  ps->startSpeed = {0.0f, 0.0f};
  ps->radius = 0.0f;
  ps->Play();
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  // Moving the emitter leaves emitted particles where they were.
  g->transform().SetPosition({100, 0, 0});
  for (int i = 0; i < 6; ++i) world.Frame(1.0 / 60.0);
  EXPECT_NEAR(ps->particles().front().position.x, 0.0f, 1e-4);
  EXPECT_NEAR(ps->particles().back().position.x, 100.0f, 1e-4);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  int n = ps->particleCount();
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(ps->particleCount(), n);  // stopped emitting, the living ones stay
}

}  // namespace
