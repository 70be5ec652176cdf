// The light tier's own shading under the window backend's real GL context: lighting worked out at
// the vertices must still give the ground its colour and its shadows, and textures must follow
// the tier's mip setting. Needs an X display (./test runs the suites under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr int kWidth = 160, kHeight = 120;

using Rgb = std::array<int, 3>;

class TierShading : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    SdlOptions o;
    o.audio = false;
    o.vsync = false;
    o.width = kWidth;
    o.height = kHeight;
    platform_ = CreateSdlPlatform(o);
    ASSERT_TRUE(platform_) << "no window";
    fog_ = RenderSettings::fog;
    RenderSettings::fog = false;
  }
  void TearDown() override {
    RenderQuality::Request(std::nullopt);
    Texture::SetBlendMipLevels(true);
    RenderSettings::fog = fog_;
  }

  // A grey ground under a high sun, a box standing on it and a camera looking down at both.
  Camera* Scene(World& world, std::shared_ptr<Material> groundMaterial) {
    GameObject* camObj = world.Create("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({0, 6, -6});
    camObj->transform().SetEulerAngles({45, 0, 0});
    GameObject* sun = world.Create("Sun");
    sun->AddComponent<Light>()->shadowStrength = 0.8f;
    sun->transform().SetEulerAngles({60, 30, 0});
    world.Create("Ground")->AddComponent<MeshRenderer>(MeshFactory::Plane({40, 40}, 2), std::move(groundMaterial));
    GameObject* box = world.Create("Box");
    box->AddComponent<MeshRenderer>(MeshFactory::Box({1, 2, 1}), Material::Create(Color::white()));
    box->transform().SetPosition({0, 1, 0});
    return cam;
  }
  static Rgb Pixel(const Camera& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    int x = std::clamp(static_cast<int>(s.x), 0, kWidth - 1), y = std::clamp(static_cast<int>(s.y), 0, kHeight - 1);
    unsigned char p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }
  static int Brightness(Rgb c) { return c[0] + c[1] + c[2]; }
  static int MaxDifference(Rgb a, Rgb b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
    return d;
  }

  std::unique_ptr<Platform> platform_;
  bool fog_ = true;
};

// The shadow of the box falls away from the sun: a ground point on that side, near the box, is in
// it; the same distance towards the sun is in full light.
struct GroundSamples {
  Rgb lit, shaded;
};

TEST_F(TierShading, VertexLitGroundKeepsItsColourAndTakesTheShadow) {
  const Color grey = Color::Hex(0x9A9A9A);
  GroundSamples seen[2];
  const QualityTier tiers[2] = {QualityTier::High, QualityTier::Low};
  for (int i = 0; i < 2; ++i) {
    RenderQuality::Request(tiers[i]);
    World world;
    Camera* cam = Scene(world, Material::Create(grey));
    world.Frame(1.0 / 60.0);
    // The sun at yaw 30 shines towards +x, +z; the shadow falls that way from the box's foot.
    seen[i].lit = Pixel(*cam, {-1.2f, 0, -1.8f});
    seen[i].shaded = Pixel(*cam, {0.9f, 0, 1.4f});
  }
  for (int i = 0; i < 2; ++i) {
    const char* tier = RenderQuality::Name(tiers[i]);
    EXPECT_GT(Brightness(seen[i].lit), Brightness(seen[i].shaded) + 60)
        << tier << ": no shadow beside the box; lit " << Brightness(seen[i].lit) << ", shaded "
        << Brightness(seen[i].shaded);
    EXPECT_GT(Brightness(seen[i].lit), 3 * 90) << tier << ": the sunlit ground is dark";
  }
  // A flat ground under a directional sun is lit the same whichever way the lighting is worked out.
  EXPECT_LE(MaxDifference(seen[0].lit, seen[1].lit), 24)
      << "high (" << seen[0].lit[0] << "," << seen[0].lit[1] << "," << seen[0].lit[2] << ") low (" << seen[1].lit[0]
      << "," << seen[1].lit[1] << "," << seen[1].lit[2] << ")";
}

TEST_F(TierShading, ATexturedGroundInTheLightTierLooksLikeItsColour) {
  RenderQuality::Request(QualityTier::Low);
  Rgb plain{}, textured{};
  for (bool withTexture : {false, true}) {
    World world;
    auto material = Material::Create(withTexture ? Color::white() : Color::Hex(0xC06040));
    if (withTexture) material->SetMainTexture(Texture::Generate(8, 8, [](int, int) { return Color::Hex(0xC06040); }));
    Camera* cam = Scene(world, material);
    world.Frame(1.0 / 60.0);
    (withTexture ? textured : plain) = Pixel(*cam, {-1.2f, 0, -1.8f});
  }
  EXPECT_GT(plain[0], plain[2] + 40) << "the ground is not drawn in its colour";
  EXPECT_LE(MaxDifference(plain, textured), 12)
      << "textured (" << textured[0] << "," << textured[1] << "," << textured[2] << ") plain (" << plain[0] << ","
      << plain[1] << "," << plain[2] << ")";
}

TEST_F(TierShading, ATextureFollowsTheMipSettingAtItsNextBind) {
  auto t = Texture::Generate(16, 16, [](int x, int) { return x % 2 ? Color::white() : Color::black(); });
  auto minFilter = [&] {
    GLint f = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f);
    return f;
  };
  Texture::SetBlendMipLevels(true);
  ASSERT_TRUE(t->Bind(0));
  EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_LINEAR);
  // Already uploaded: only the filter changes.
  Texture::SetBlendMipLevels(false);
  ASSERT_TRUE(t->Bind(0));
  EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_NEAREST);
  Texture::SetBlendMipLevels(true);
  ASSERT_TRUE(t->Bind(0));
  EXPECT_EQ(minFilter(), GL_LINEAR_MIPMAP_LINEAR);
  // A texture without mips keeps its own filter.
  t->filter = Texture::Filter::Bilinear;
  t->MarkChanged();
  Texture::SetBlendMipLevels(false);
  ASSERT_TRUE(t->Bind(0));
  EXPECT_EQ(minFilter(), GL_LINEAR);
}

// Where an opaque interface element covers the screen, the scene is not shaded at all: its depth
// there is still the nearest possible (every surface failed the test before its shader ran), and
// the picture is the element's; beside it the ground is drawn as ever. In every tier: the light
// one draws straight into the window, the others into a buffer of their own.
TEST_F(TierShading, TheSceneIsNotShadedBehindAnOpaqueInterfaceElement) {
  for (QualityTier tier : {QualityTier::Low, QualityTier::High}) {
    SCOPED_TRACE(RenderQuality::Name(tier));
    RenderQuality::Request(tier);
    World world;
    Camera* cam = Scene(world, Material::Create(Color::Hex(0x9A9A9A)));
    GameObject* c = world.Create("Canvas");
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>();
    GameObject* panel = world.Create("Panel");
    panel->transform().SetParent(&c->transform(), false);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    panel->AddComponent<Image>()->SetColor(Color::Hex(0x2050E0));
    world.Frame(1.0 / 60.0);
    const Vector3 under = cam->ScreenToWorldPoint({kWidth * 0.25f, kHeight * 0.3f, 6.0f});
    const Vector3 beside = cam->ScreenToWorldPoint({kWidth * 0.75f, kHeight * 0.3f, 6.0f});
    auto depthAt = [](int x, int y) {
      float d = -1;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
      return d;
    };
    const Rgb panelColour = Pixel(*cam, under), ground = Pixel(*cam, beside);
    EXPECT_LE(MaxDifference(panelColour, {0x20, 0x50, 0xE0}), 2);
    EXPECT_GT(ground[0], ground[2] - 30) << "the ground beside the panel is not drawn";
    if (tier == QualityTier::Low) {
      EXPECT_EQ(depthAt(kWidth / 4, kHeight * 3 / 10), 0.0f);
      EXPECT_GT(depthAt(kWidth * 3 / 4, kHeight * 3 / 10), 0.0f);
    }
  }
}

// A camera that draws into a texture shows its picture there in every tier: the light one draws
// straight into the texture (with a depth buffer of the texture's own), the others through a
// buffer copied into it.
TEST_F(TierShading, ACameraDrawsIntoItsTextureInEveryTier) {
  for (QualityTier tier : {QualityTier::Low, QualityTier::High}) {
    SCOPED_TRACE(RenderQuality::Name(tier));
    RenderQuality::Request(tier);
    World world;
    Scene(world, Material::Create(Color::Hex(0x9A9A9A)));
    auto texture = std::make_shared<RenderTexture>(64, 64);
    GameObject* viewObj = world.Create("View");
    auto* view = viewObj->AddComponent<Camera>();
    view->targetTexture = texture;
    view->clearFlags = Camera::ClearFlags::SolidColor;
    view->backgroundColor = Color::Hex(0x204080);
    viewObj->transform().SetPosition({0, 50, -3});  // looking along +z at a box of its own
    GameObject* box = world.Create("Box");
    box->AddComponent<MeshRenderer>(MeshFactory::Box({1, 1, 1}), Material::Create(Color::Hex(0xE0C020)));
    box->transform().SetPosition({0, 50, 0});
    world.Frame(1.0 / 60.0);
    ASSERT_TRUE(texture->hasContent());
    auto texel = [&](int x, int y) {
      unsigned char p[4] = {};
      glBindFramebuffer(GL_READ_FRAMEBUFFER, texture->TargetFramebuffer());
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
      return Rgb{p[0], p[1], p[2]};
    };
    const Rgb middle = texel(32, 32), corner = texel(1, 62);
    EXPECT_GT(middle[0], middle[2] + 60) << "the box is not drawn in the texture";
    EXPECT_GT(corner[2], corner[0] + 40) << "the texture's background is not its camera's";
  }
}

}  // namespace
