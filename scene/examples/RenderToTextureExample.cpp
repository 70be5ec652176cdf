/*
 * Links two cameras through one texture: a preview camera renders a spinning cube into a
 * RenderTexture, and an interface RawImage shows it over the main camera's view. Build hands the
 * same texture to the preview camera and to the image, which is the whole connection between them.
 * AddProbes then finds the image's place on screen through image_, and adds no probes if that
 * reference is empty.
 */
#include "scene/examples/RenderToTextureExample.h"

#include <memory>

#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "scene/examples/ExampleKit.h"
#include "scene/examples/ProbeSheet.h"

using namespace engine;
using namespace example_kit;

namespace {
constexpr int kPreviewLayer = 5;

class Spin : public Component {
 public:
  // Scaled by the frame time, so the turning speed does not depend on the frame rate.
  void Update() override { transform().Rotate({20.0f * Time::deltaTime(), 60.0f * Time::deltaTime(), 0}, true); }
};
}  // namespace

void RenderToTextureExample::Build(World& w) {
  Sun(w);
  Camera* cam = LookAt(w, {0, 0, -10}, {0, 0, 0});
  cam->clearFlags = Camera::ClearFlags::SolidColor;
  cam->backgroundColor = Color::Hex(0xF4F4F4);
  // With kPreviewLayer at 5 this mask has every bit set but bit 5, and the preview's mask below
  // has bit 5 alone, so no layer is seen by both cameras.
  cam->cullingMask = ~(1u << kPreviewLayer);
  camera_ = cam;

  // The preview: far from anything the main camera could see, and on its own layer too.
  GameObject* cube =
      Solid(w, "Cube", nullptr, MeshFactory::Box(), Color::Hex(0xE53950), {0, -50, 0}, {1.4f, 1.4f, 1.4f});
  cube->SetLayer(kPreviewLayer);
  cube->AddComponent<Spin>();
  auto texture = std::make_shared<RenderTexture>(256, 256);
  GameObject* eye = Make(w, "PreviewCamera", nullptr, {0, -50, -4});
  auto* preview = eye->AddComponent<Camera>();
  preview->targetTexture = texture;
  preview->clearFlags = Camera::ClearFlags::SolidColor;
  preview->backgroundColor = Color::Hex(0x2F6BFF);
  preview->cullingMask = 1u << kPreviewLayer;
  preview->fieldOfView = 45.0f;

  Transform& ui = MakeCanvas(w);
  auto* frame = UiNode(w, "Frame", &ui, {0.5f, 0.5f}, {0, 0}, {760, 760})->gameObject().AddComponent<Image>();
  frame->SetColor(Color::Hex(0x20242E));
  RectTransform* shown = UiNode(w, "Preview", &frame->transform(), {0.5f, 0.5f}, {0, 0}, {700, 700});
  shown->gameObject().AddComponent<RawImage>()->texture = texture;
  image_ = shown;
}

void RenderToTextureExample::AddProbes(ProbeSheet& sheet) const {
  const RectTransform* image = image_.Get();
  if (!image) return;
  const Rect r = image->ScreenRect();
  // For an image 700 wide s is 42: the cube probe is 84 wide, and the corner probe runs from 21 to
  // 63 in from the edges.
  const float s = r.width * 0.06f;
  // However the cube has turned, its middle covers the texture's centre; the corners show the
  // preview camera's own clear colour, and beyond the frame the main camera's.
  sheet.Region("cube", {r.center().x - s, r.center().y - s, 2 * s, 2 * s}, "red", 0.9f);
  sheet.Region("preview background", {r.x + s * 0.5f, r.y + s * 0.5f, s, s}, "blue", 0.9f);
  // At width 700 this starts 126 above the image, clear of the frame, which reaches (760 - 700) /
  // 2 = 30 beyond it.
  sheet.Region("main background", {r.x, r.yMax() + 3 * s, s, s}, "white", 0.9f);
}
