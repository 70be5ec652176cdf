// GPU objects under the window backend's real GL context: what a world makes it gives back
// when it goes, and what a dropped render texture used is not kept for ever. Needs an X display
// (./test runs the suites under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class GlResources : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    SdlOptions o;
    o.audio = false;
    o.vsync = false;
    o.width = 108;
    o.height = 192;
    platform = CreateSdlPlatform(o);
    ASSERT_TRUE(platform) << "no window";
  }
  // Live GL objects of one kind, by probing the names a driver hands out first.
  template <class IsObject>
  static int Live(IsObject is) {
    int n = 0;
    for (unsigned name = 1; name < 4096; ++name) n += is(name) ? 1 : 0;
    return n;
  }
  static int Programs() {
    glUseProgram(0);  // a deleted program stays alive while it is the current one
    return Live([](unsigned n) { return glIsProgram(n); });
  }
  static int Renderbuffers() {
    return Live([](unsigned n) { return glIsRenderbuffer(n); });
  }

  static void Scene(World& world) {
    GameObject* cam = world.Create("Camera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 1, -5});
    world.Create("Box")->AddComponent<MeshRenderer>(MeshFactory::Box(), Material::Create(Color::white()));
  }
  std::unique_ptr<Platform> platform;
};

TEST_F(GlResources, AWorldThatGoesGivesBackItsProgramsAndTargets) {
  const int programs = Programs(), renderbuffers = Renderbuffers();
  for (int round = 0; round < 3; ++round) {
    World world;
    Scene(world);
    world.Frame(1.0 / 60.0);
    ASSERT_GT(Programs(), programs) << "the frame drew nothing";
  }
  EXPECT_EQ(Programs(), programs);
  EXPECT_EQ(Renderbuffers(), renderbuffers);
}

TEST_F(GlResources, ADroppedRenderTexturesTargetIsReleased) {
  World world;
  Scene(world);
  world.Frame(1.0 / 60.0);
  const int before = Renderbuffers();
  GameObject* preview = world.Create("PreviewCamera");
  auto* cam = preview->AddComponent<Camera>();
  for (int opened = 0; opened < 5; ++opened) {
    // A preview screen opens with a fresh texture and closes again.
    cam->targetTexture = std::make_shared<RenderTexture>(64, 64);
    world.Frame(1.0 / 60.0);
    cam->targetTexture.reset();
    world.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(Renderbuffers(), before);
}

}  // namespace
