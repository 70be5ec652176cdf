// GPU objects under the window backend's real GL context: what a world makes it gives back
// when it goes, and what a dropped render texture used is not kept for ever. Needs an X display
// (./test runs the suites under Xvfb); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class GlResources : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    options.audio = false;
    options.vsync = false;
    options.width = 108;
    options.height = 192;
    platform = CreateSdlPlatform(options);
    ASSERT_TRUE(platform) << "no window";
  }
  // Whether the middle of the picture just drawn is the red of the test's box.
  static bool MiddleIsRed() {
    unsigned char p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(54, 96, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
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
  SdlOptions options;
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

TEST_F(GlResources, AMeshThatDropsItsArraysIsDrawnFromTheDriversCopy) {
  World world;
  GameObject* cam = world.Create("Camera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 1, -5});
  auto dropping = MeshFactory::Box({2, 2, 2});
  dropping->dropAfterUpload = true;
  const int vertices = dropping->vertexCount(), triangles = dropping->triangleCount();
  const Bounds bounds = dropping->bounds();
  GameObject* box = world.Create("Box");
  box->AddComponent<MeshRenderer>(dropping, Material::Create(Color(1, 0, 0), ShaderKind::Unlit));
  box->transform().SetPosition({0, 1, 0});
  auto kept = MeshFactory::Box();
  world.Create("Kept")->AddComponent<MeshRenderer>(kept, Material::Create(Color::white()));

  world.Frame(1.0 / 60.0);
  ASSERT_TRUE(dropping->dropped());
  EXPECT_EQ(dropping->vertices.capacity() + dropping->normals.capacity() + dropping->uv.capacity() +
                dropping->colors.capacity() + dropping->triangles.capacity(),
            0u)
      << "the arrays' memory is given back, not only emptied";
  EXPECT_EQ(dropping->vertexCount(), vertices);
  EXPECT_EQ(dropping->triangleCount(), triangles);
  EXPECT_EQ(dropping->bounds().min, bounds.min);
  EXPECT_EQ(dropping->bounds().max, bounds.max);
  EXPECT_FALSE(kept->dropped());
  EXPECT_FALSE(kept->vertices.empty()) << "a mesh keeps its arrays unless it asks to drop them";

  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(MiddleIsRed()) << "the frames after the upload draw all of the driver's copy";
  Mesh merged;
  EXPECT_THROW(merged.Append(*dropping, Matrix4x4::identity()), std::logic_error);

  // A new context lost the only copy: the mesh is left out, with one message, and the rest drawn.
  platform.reset();
  platform = CreateSdlPlatform(options);
  ASSERT_TRUE(platform) << "no window";
  LogCapture log;
  world.Frame(1.0 / 60.0);
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(MiddleIsRed());
  EXPECT_EQ(log.Count("let go of its vertices"), 1) << log.Text();
  EXPECT_FALSE(kept->dropped());
}

TEST_F(GlResources, APaintedTextureIsHeldByTheDriverAndPaintedAgainForANewContext) {
  World world;
  GameObject* cam = world.Create("Camera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 1, -5});
  int painted = 0;
  auto red = Texture::Generate(4, 4, [&painted](int, int) {
    ++painted;
    return Color(1, 0, 0, 1);
  });
  auto material = Material::Create(Color::white(), ShaderKind::Unlit);
  material->SetMainTexture(red);
  GameObject* box = world.Create("Box");
  box->AddComponent<MeshRenderer>(MeshFactory::Box({2, 2, 2}), material);
  box->transform().SetPosition({0, 1, 0});

  world.Frame(1.0 / 60.0);
  EXPECT_EQ(painted, 16);
  EXPECT_EQ(red->heldBytes(), 0u) << "once uploaded, its pixels are the driver's alone";
  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(MiddleIsRed());
  EXPECT_EQ(painted, 16) << "painted once while the context lives";

  platform.reset();
  platform = CreateSdlPlatform(options);
  ASSERT_TRUE(platform) << "no window";
  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(MiddleIsRed()) << "a new context gets the picture painted again";
  EXPECT_EQ(painted, 32);
  EXPECT_EQ(red->heldBytes(), 0u);
}

}  // namespace
