/*
 * Builds a demonstration scene in code and exports screen positions from it. BuildShowcase loads
 * the animation content, then creates the road and scenery, the gates and hoops, the runner, two
 * cameras and the interface, keeping pointers to selected objects in a ShowcaseScene. One bezier
 * path ties the world together: it shapes the road, places the scenery and gates by distance, and
 * steers the runner. WriteShowcaseProbes later takes that scene and projects known points on its
 * objects into pixel coordinates, so changes to gate or hoop dimensions must be matched there.
 */
#include "scene/showcase/Showcase.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/path/BezierPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "scene/prefabs/Basketball.h"
#include "scene/prefabs/Confetti.h"
#include "scene/prefabs/Gate.h"
#include "scene/prefabs/Hoop.h"
#include "scene/prefabs/Humanoid.h"
#include "scene/prefabs/PrefabKit.h"
#include "scene/prefabs/SpeedLines.h"
#include "scene/showcase/ShowcaseHud.h"
#include "scene/showcase/ShowcaseRunner.h"

using namespace engine;
using namespace prefab;

namespace {

// The main camera's mask leaves this layer out and the preview camera's mask holds nothing else;
// both use bit 5, which is 32.
constexpr int kPreviewLayer = 5;

std::shared_ptr<Texture> CourtTexture() {
  // Warm court boards with white side lines and a dashed centre line.
  auto t = Texture::Generate(256, 256, [](int x, int y) {
    // The half offset samples texel centres, so u and v run from about 0.002 to 0.998 and neither
    // reaches 0 or 1.
    float u = (static_cast<float>(x) + 0.5f) / 256.0f, v = (static_cast<float>(y) + 0.5f) / 256.0f;
    float plank = std::fmod(u * 6.0f, 1.0f);
    // Six boards run across the width. The sine of the board's number gives each a fixed shade
    // that looks random: board 0 gets 0, the first colour, and board 1 gets |sin 2.3|, about 0.75
    // of the way to the second.
    Color base = Color::Lerp(Color::Hex(0xF3A35C), Color::Hex(0xEE9650),
                             std::fabs(std::sin(static_cast<float>(static_cast<int>(u * 6.0f)) * 2.3f)));
    // A board is about 42.7 texels wide, so 0.025 of it draws a dark joint roughly one texel wide.
    if (plank < 0.025f) base = Color::Hex(0xDC8544);
    // Each side line is 0.036 of the width, about 9 texels, centred 6% in from its edge.
    bool side = std::fabs(u - 0.06f) < 0.018f || std::fabs(u - 0.94f) < 0.018f;
    // Painting only half of v leaves a gap in the other half, so the line turns into dashes where
    // the texture repeats along the road.
    bool centre = std::fabs(u - 0.5f) < 0.014f && v < 0.5f;
    return side || centre ? Color::Hex(0xFFFDF6) : base;
  });
  t->name = "Court";
  return t;
}

std::shared_ptr<AudioClip> ClickSound() {
  // A short bright "pop": a falling sine with a quick decay.
  const int rate = 44100;
  // 0.12 seconds at 44100 samples a second is 5292 samples.
  std::vector<float> s(static_cast<std::size_t>(rate * 0.12));
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / rate;
    // The phase is f times t, so the pitch heard is its rate of change, 1400 - 12000t. It drops
    // from 1400 Hz to about zero at 0.12 s, twice as fast as `f` itself, which only reaches 680.
    float f = 1400.0f - 6000.0f * t;
    // By the last sample the decay is exp(-4.56), about 0.01, so the sound ends near silence
    // instead of being cut off.
    s[i] = std::sin(2.0f * Mathf::PI * f * t) * std::exp(-t * 38.0f) * 0.6f;
  }
  return AudioClip::FromSamples(std::move(s), rate, 1, "click");
}

// --- Interface helpers ---
RectTransform* UiNode(World& w, const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                      Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* g = w.Create(name);
  g->transform().SetParent(parent, false);
  auto* rt = g->AddComponent<RectTransform>();
  // Both anchors are the same point, so the node does not stretch with its parent and the size
  // delta set below is its actual size.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

Image* Panel(World& w, const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color color,
             UiShape shape = UiShape::RoundedPanel) {
  RectTransform* rt = UiNode(w, name, parent, anchor, pos, size);
  auto* img = rt->gameObject().AddComponent<Image>();
  img->SetShape(shape);
  img->SetColor(color);
  return img;
}

Text* Label(World& w, const char* name, Transform* parent, const char* text, float size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
  RectTransform* rt = UiNode(w, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Replaces the point anchor and zero size given above; callers that need a margin inset the
  // stretched box afterwards through its offsets.
  rt->StretchToParent();
  auto* t = rt->gameObject().AddComponent<Text>();
  t->SetText(text);
  t->fontSize = size;
  t->SetColor(color);
  t->alignment = align;
  t->bold = true;
  return t;
}

}  // namespace

// Throws std::runtime_error naming the folder when the rig or a controller is missing. The rig is
// checked before any object is made, while controllers are looked up as each figure is built. The
// world owns the objects; the returned scene only points at them, so its pointers are valid no
// longer than they are.
ShowcaseScene BuildShowcase(World& world, const std::string& animFolder) {
  World& w = world;
  ShowcaseScene scene;
  Meshes m;
  // 0.02 seconds a step gives 50 fixed steps a second.
  Time::SetFixedDeltaTime(0.02f);
  AnimationLibrary anims;
  anims.LoadDirectory(animFolder);
  const std::shared_ptr<const Rig> rigPtr = anims.FindRig("humanoid");
  if (!rigPtr) throw std::runtime_error(animFolder + ": no humanoid rig");
  const Rig& rig = *rigPtr;
  auto controller = [&](const char* name) {
    auto c = anims.Controller(name);
    if (!c) throw std::runtime_error(animFolder + ": no controller \"" + name + "\"");
    return c;
  };

  // --- Look of the world ---
  RenderSettings::skyTopColor = Color::Hex(0x3E8EF7);
  RenderSettings::skyHorizonColor = Color::Hex(0xCDEBFF);
  RenderSettings::fogColor = Color::Hex(0xC8E6FF);
  RenderSettings::fogStartDistance = 30.0f;
  RenderSettings::fogEndDistance = 120.0f;

  GameObject* sun = Make(w, "Sun", nullptr, {0, 20, 0}, Vector3::one(), {40, -55, 0});
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.15f;
  light->shadowStrength = 0.6f;

  // --- Ground, road and scenery ---
  auto grass = Material::Create(Color::Hex(0x86D45E), ShaderKind::Lit, "Grass");
  // The ground and the road lie under everything: they take shadows but cast none.
  Part(w, "Ground", nullptr, MeshFactory::Plane({500, 500}, 4), grass, {0, -0.03f, 80}, Vector3::one())
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  // Held by a shared pointer because the runner keeps using the path after this function returns.
  auto path = std::make_shared<BezierPath>(
      std::vector<PathPoint>{Vector3{0, 0, -10}, Vector3{0, 0, 20}, Vector3{5, 0, 45}, Vector3{1, 0, 70},
                             Vector3{-7, 0, 95}, Vector3{-3, 0, 125}, Vector3{7, 0, 155}, Vector3{4, 0, 185}});
  // Stored in the scene and reused for the road mesh and the bushes, so the planting follows a
  // change of width.
  scene.roadWidth = 6.0f;
  auto court = Material::Create(Color::white(), ShaderKind::Lit, "Road");
  court->SetMainTexture(CourtTexture());
  Part(w, "Road", nullptr, MeshFactory::RoadStrip(*path, scene.roadWidth, 0.5f, 0.12f, 0.35f), court, {},
       Vector3::one())
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;

  // The generator starts from a fixed seed, so each build gives the same layout. Scenery, hills
  // and clouds draw from it in turn, so adding or removing a draw shifts everything placed after
  // it.
  Lcg rng;
  auto lowSphere = MeshFactory::Sphere(14, 9);
  auto trunk = Material::Create(Color::Hex(0x8A5A3C), ShaderKind::Lit, "Trunk");
  std::vector<std::shared_ptr<Material>> leaves = {Material::Create(Color::Hex(0x4CB848)),
                                                   Material::Create(Color::Hex(0x66CC4A)),
                                                   Material::Create(Color::Hex(0x3FA34D))};
  auto bush = Material::Create(Color::Hex(0x5BBE4E), ShaderKind::Lit, "Bush");
  auto flower = Material::Create(Color::Hex(0xFF7AA8), ShaderKind::Lit, "Flower");
  StaticBatch scenery;
  for (float d = 0; d < path->length(); d += 6.5f) {
    for (int side = -1; side <= 1; side += 2) {
      Vector3 p = path->GetPointAtDistance(d);
      Quaternion r = path->GetRotationAtDistance(d);
      // The sign puts trees 7 to 13 units out on either side, beyond the road's half width of 3.
      float off = rng.Range(7.0f, 13.0f) * static_cast<float>(side);
      // Turning the offset by the path's rotation keeps it sideways to the road in bends, not just
      // along world x.
      Vector3 at = p + r * Vector3{off, 0, rng.Range(-2.0f, 2.0f)};
      float s = rng.Range(0.85f, 1.35f);
      // Next stays below 1, so the product stays below 2.99 and truncates to 0, 1 or 2, the valid
      // indices of the three leaf materials.
      const auto& leaf = leaves[static_cast<std::size_t>(rng.Next() * 2.99f)];
      scenery.Add(m.cylinder, trunk, at + Vector3{0, 0.9f * s, 0}, Vector3{0.35f, 0.9f, 0.35f} * s);
      scenery.Add(lowSphere, leaf, at + Vector3{0, 2.6f * s, 0}, Vector3{2.4f, 2.2f, 2.4f} * s);
      scenery.Add(lowSphere, leaf, at + Vector3{0.5f * s, 3.5f * s, 0.2f * s}, Vector3{1.5f, 1.4f, 1.5f} * s);
      // Bushes stand 3 + 1.2 = 4.2 to 6.5 units from the centre line, between the road's edge and
      // the trees. Both draws sit in a braced list, which evaluates left to right, so their order
      // is fixed.
      Vector3 b = p + r * Vector3{(scene.roadWidth * 0.5f + rng.Range(1.2f, 3.5f)) * static_cast<float>(side), 0,
                                  rng.Range(0.0f, 3.0f)};
      float bs = rng.Range(0.6f, 1.1f);
      scenery.Add(lowSphere, bush, b, {bs * 1.4f, bs, bs * 1.4f});
      // The draw is made whether or not a flower is added, so the sequence does not depend on the
      // outcome; about half the bushes get one.
      if (rng.Next() < 0.5f) scenery.Add(lowSphere, flower, b + Vector3{0.3f, bs * 0.45f, 0}, {0.25f, 0.25f, 0.25f});
    }
  }
  // Distant hills.
  auto hill = Material::Create(Color::Hex(0x7CCB6B), ShaderKind::Lit, "Hill");
  for (int i = 0; i < 7; ++i) {
    float x = -90.0f + static_cast<float>(i) * 30.0f;
    float s = rng.Range(30.0f, 55.0f);
    // The centre is sunk by 0.3 of the height, so only the top 0.2 shows above y 0: 6 units for a
    // hill of 30, 11 for one of 55.
    scenery.Add(m.sphere, hill, {x, -s * 0.3f, 170.0f + rng.Range(0, 30)}, {s * 1.6f, s, s * 1.2f});
  }
  scenery.Build(w, "Scenery");
  StaticBatch clouds;
  auto cloud = Material::Create(Color(1, 1, 1), ShaderKind::Unlit, "Cloud");
  for (int i = 0; i < 6; ++i) {
    // One centre per cloud; its three puffs sit at x -4, 0 and 4 from it, with the middle one
    // raised by 1.5.
    Vector3 c{rng.Range(-60, 60), rng.Range(28, 40), rng.Range(70, 160)};
    for (int k = 0; k < 3; ++k)
      clouds.Add(lowSphere, cloud, c + Vector3{static_cast<float>(k) * 4.0f - 4.0f, k == 1 ? 1.5f : 0.0f, 0},
                 {7, 4.5f, 5});
  }
  clouds.Build(w, "Clouds", false);

  // --- Choice gates with Chinese labels and confetti ---
  auto labelMat = std::make_shared<Material>(ShaderKind::UnlitTransparent, "GateLabel");
  labelMat->SetColor("_OutlineColor", Color(0.4528302f, 0.4528302f, 0.4528302f, 1));
  labelMat->SetFloat("_OutlineWidth", 0.2f);
  auto green = Material::Create(Color::Hex(0x2BD36B), ShaderKind::Lit, "GreenGate");
  auto red = Material::Create(Color::Hex(0xFF3B4E), ShaderKind::Lit, "RedGate");
  auto innerGreen = Material::Create(Color(0.25f, 0.95f, 0.5f, 0.38f), ShaderKind::LitTransparent, "InnerGreen");
  auto innerRed = Material::Create(Color(1.0f, 0.3f, 0.35f, 0.38f), ShaderKind::LitTransparent, "InnerRed");
  {
    float d = 30.0f;
    // Both gates hang from this node, so one position and one rotation line the pair up with the
    // road at distance 30.
    GameObject* pair = Make(w, "ChoiceGate", nullptr, path->GetPointAtDistance(d));
    pair->transform().SetRotation(path->GetRotationAtDistance(d));
    // A gate reaches 1.25 + 0.14 = 1.39 from its own centre, so at 1.44 either side the two leave
    // a gap of 0.1 between them and end at 2.83, inside the road's half width of 3.
    scene.greenGate = Gate(w, m, &pair->transform(), {-1.44f, 0, 0}, green, innerGreen, "投篮 +1", labelMat);
    scene.redGate = Gate(w, m, &pair->transform(), {1.44f, 0, 0}, red, innerRed, "运球", labelMat);
    auto* c1 = Confetti(w, &pair->transform(), {-1.44f, 0.2f, 0});
    // The two timers start 0.8 apart, which keeps the bursts out of step.
    c1->gameObject().AddComponent<ShowcaseBurster>()->timer = 0.05f;
    auto* c2 = Confetti(w, &pair->transform(), {1.44f, 0.2f, 0});
    c2->gameObject().AddComponent<ShowcaseBurster>()->timer = 0.85f;
  }

  // --- Hoops: both gates share one material; the first is recoloured by a per-renderer override ---
  auto hoopGate = Material::Create(Color::Hex(0x8C96A8), ShaderKind::Lit, "HoopGate");
  std::vector<MeshRenderer*> firstGate, secondGate;
  {
    float d = 46.0f;
    GameObject* h = Hoop(w, m, nullptr, path->GetPointAtDistance(d), hoopGate, firstGate);
    h->transform().SetRotation(path->GetRotationAtDistance(d));
    // Hoop appends its left post first, so the front entry is that post; the probes rely on this
    // when they sample points along it.
    scene.hoopGate = &firstGate.front()->gameObject();
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Hex(0xFFC21A));
    for (MeshRenderer* r : firstGate) r->SetPropertyBlock(block);
    // Stands 1.2 units beyond the hoop and is turned half round to face the oncoming runner.
    GameObject* defender = Make(w, "Defender", &h->transform(), {0, 0, 1.2f}, Vector3::one(), {0, 180, 0});
    Humanoid(w, m, rig, defender, Color::Hex(0x2F6BFF), Color::Hex(0x1B3E99), controller("ShowcaseDefender"))
        .animator->Play("Guard", 0, 0.3f);  // out of step with anything else that loops
    GameObject* tag = Make(w, "HeadText", &defender->transform(), {0, 2.4f, 0});
    auto* label = tag->AddComponent<TextLabel>();
    label->SetText("<color=#FFE066>明星</color>");
    label->fontSize = 0.6f;
    label->faceCamera = true;
    label->outlineWidth = 0.22f;
    label->outlineColor = Color::Hex(0x1B2A55);
    // The second hoop gets no property block and so shows the shared material's own grey, next to
    // the recoloured first one.
    float d2 = 66.0f;
    GameObject* h2 = Hoop(w, m, nullptr, path->GetPointAtDistance(d2), hoopGate, secondGate);
    h2->transform().SetRotation(path->GetRotationAtDistance(d2));
    scene.plainHoopGate = &secondGate.front()->gameObject();
  }

  // --- The runner, dust and speed lines ---
  GameObject* player = w.Create("Runner");
  player->SetTag("Player");
  auto* runner = player->AddComponent<ShowcaseRunner>();
  HumanoidParts body =
      Humanoid(w, m, rig, player, Color::Hex(0xE8323F), Color::Hex(0xFFFFFF), controller("ShowcaseRunner"));
  // The clips' ball heights are for this size of ball (0.34 across in the rig's units).
  Basketball(w, m, body.ballHolder, {}, 0.34f);
  {
    // The shirt number, on the back the follow camera sees.
    GameObject* number = Make(w, "Number", FindBone(player->transform(), "mixamorig:Spine1"), {0, 0.13f, -0.158f});
    auto* text = number->AddComponent<TextLabel>();
    text->SetText("23");
    text->fontSize = 0.2f;
    text->outlineWidth = 0.18f;
    text->outlineColor = Color::Hex(0x9E1B27);
  }
  // The path has to be set before Place, which puts the runner on it; the camera is placed from
  // the runner's position further down.
  runner->path = path;
  runner->Place();
  scene.runner = player;
  scene.runnerAnimator = body.animator;
  {
    GameObject* dust = Make(w, "Dust", &player->transform(), {0, 0.05f, -0.2f});
    auto* ps = dust->AddComponent<ParticleSystem>();
    ps->shape = ParticleSystem::Shape::Hemisphere;
    ps->radius = 0.25f;
    ps->startSpeed = {0.4f, 1.2f};
    ps->startLifetime = {0.5f, 0.8f};
    ps->startSize = {0.35f, 0.55f};
    ps->endSizeMultiplier = 2.2f;
    ps->fadeOut = 0.7f;
    ps->startColors = {Color(0.96f, 0.88f, 0.76f, 0.55f)};
    ps->looping = true;
    ps->duration = 0.3f;
    // Three puffs at the start of each looping 0.3 second cycle make about ten a second.
    ps->bursts = {{0.0f, 3}};
    ps->Play();
    ParticleSystem* sl = SpeedLines(w, "SpeedLines", &player->transform(), 30.0f);
    sl->startColors = {Color(1, 1, 1, 0.55f)};
    sl->Play();
  }

  // --- Cameras: the main one follows the runner; a second draws a preview into a texture ---
  GameObject* camObj = w.Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 58.0f;
  cam->cullingMask = ~(1u << kPreviewLayer);
  auto* follow = camObj->AddComponent<ShowcaseCamera>();
  follow->target = &player->transform();
  // Called once the target is set and the runner has been placed, so the camera starts out in
  // position.
  follow->Place();
  scene.camera = cam;

  auto previewTexture = std::make_shared<RenderTexture>(256, 256);
  // Sixty units below the ground, so the preview objects are also far away from the playable
  // scene.
  GameObject* previewRoot = Make(w, "Preview", nullptr, {0, -60, 0});
  previewRoot->SetLayer(kPreviewLayer);
  GameObject* spinBall = Basketball(w, m, &previewRoot->transform(), {0, 0, 0}, 1.6f);
  spinBall->SetLayer(kPreviewLayer);
  // The layer is set on each object separately, so the seams need it as well or the preview camera
  // would skip them. One level is enough, because Basketball adds only direct children.
  for (Transform* c : spinBall->transform().children()) c->gameObject().SetLayer(kPreviewLayer);
  // The camera is 0.6 above the ball and 3.2 back; the angle down to it is about 10.6 degrees, so
  // a pitch of 10 keeps it near the middle.
  GameObject* previewCam = Make(w, "PreviewCamera", nullptr, {0, -59.4f, -3.2f}, Vector3::one(), {10, 0, 0});
  auto* pc = previewCam->AddComponent<Camera>();
  pc->targetTexture = previewTexture;
  pc->clearFlags = Camera::ClearFlags::SolidColor;
  // Zero alpha keeps the area around the ball transparent, so the frame behind the image shows
  // through.
  pc->backgroundColor = Color(0, 0, 0, 0);
  pc->cullingMask = 1u << kPreviewLayer;
  pc->fieldOfView = 40.0f;

  // --- Interface ---
  GameObject* canvasObj = w.Create("Canvas");
  canvasObj->AddComponent<RectTransform>();
  canvasObj->AddComponent<Canvas>();
  Transform* ui = &canvasObj->transform();
  auto* hud = canvasObj->AddComponent<ShowcaseHud>();

  // Coin counter, top left.
  Image* coinPanel = Panel(w, "CoinCounter", ui, {0, 1}, {230, -110}, {380, 110}, Color(0.08f, 0.12f, 0.3f, 0.55f));
  Panel(w, "CoinIcon", &coinPanel->transform(), {0, 0.5f}, {40, 0}, {120, 120}, Color::white(), UiShape::GoldCoin);
  hud->coinText = Label(w, "Coins", &coinPanel->transform(), "1250", 62, Color::white(), TextAnchor::MiddleCenter);
  // Moves only the left edge, so the number is centred between 70 and 380 and sits clear of the
  // middle of the icon.
  hud->coinText->rectTransform().SetOffsetMin({70, 0});
  // Diamonds, top right.
  Image* gemPanel = Panel(w, "DiamondCounter", ui, {1, 1}, {-200, -110}, {320, 110}, Color(0.08f, 0.12f, 0.3f, 0.55f));
  Panel(w, "DiamondIcon", &gemPanel->transform(), {0, 0.5f}, {40, 0}, {116, 116}, Color::white(), UiShape::Diamond);
  Label(w, "Diamonds", &gemPanel->transform(), "36", 62, Color::white())->rectTransform().SetOffsetMin({70, 0});
  // Level pill and the fill bar under it.
  Image* level = Panel(w, "Level", ui, {0.5f, 1}, {0, -250}, {300, 96}, Color(1, 1, 1, 0.92f));
  level->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0.2f, 0.25f);
  Label(w, "LevelText", &level->transform(), "关卡 7", 56, Color::Hex(0x2B3A67));
  Image* barBack = Panel(w, "FillBar", ui, {0.5f, 1}, {0, -360}, {640, 60}, Color(0.1f, 0.12f, 0.3f, 0.6f));
  Image* fill = Panel(w, "Fill", &barBack->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::Hex(0xFFB020));
  fill->rectTransform().StretchToParent();
  // On a stretched rectangle the size is relative to the parent: -12 leaves 6 units on each side,
  // which is 628 by 48 inside 640 by 60.
  fill->rectTransform().SetSizeDelta({-12, -12});
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0.65f);
  hud->fill = fill;
  hud->fillText = Label(w, "FillText", &barBack->transform(), "%65", 44, Color::white());
  hud->fillText->gameObject().AddComponent<Outline>()->effectColor = Color(0.4f, 0.2f, 0, 0.6f);

  // The rich-text Chinese caption on a rounded panel.
  Image* captionPanel =
      Panel(w, "CaptionPanel", ui, {1, 0.5f}, {-230, -130}, {380, 250}, Color(0.09f, 0.13f, 0.34f, 0.72f));
  captionPanel->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0.15f, 0.3f);
  Text* caption =
      Label(w, "Caption", &captionPanel->transform(), "<size=60>获取 </size>\n500", 110, Color::Hex(0xFFD54A));
  caption->gameObject().AddComponent<Outline>()->effectColor = Color(0.45f, 0.22f, 0.0f, 0.8f);
  scene.caption = &caption->rectTransform();

  // Icons the game's screens use.
  const UiShape icons[] = {UiShape::Key, UiShape::Chest, UiShape::Lock, UiShape::PlayVideo};
  for (int i = 0; i < 4; ++i) {
    // Steps of 180 from -270 give -270, -90, 90 and 270, a row centred on the screen.
    Image* back = Panel(w, "IconBack", ui, {0.5f, 0}, {-270.0f + static_cast<float>(i) * 180.0f, 520}, {150, 150},
                        Color(1, 1, 1, 0.85f), UiShape::Circle);
    back->gameObject().AddComponent<Shadow>()->effectColor = Color(0, 0, 0.2f, 0.25f);
    Panel(w, "Icon", &back->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}, Color::white(), icons[i]);
  }
  Image* ring = Panel(w, "Timer", ui, {1, 0.5f}, {-110, 80}, {150, 150}, Color::Hex(0x3BCEAC), UiShape::Circle);
  ring->type = Image::Type::Filled;
  ring->fillMethod = Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->SetFillAmount(0.7f);
  Panel(w, "TimerRing", &ring->transform(), {0.5f, 0.5f}, {0, 0}, {150, 150}, Color::white(), UiShape::Ring);

  // The 3D preview drawn through a render texture.
  Image* previewFrame = Panel(w, "PreviewFrame", ui, {0, 0.5f}, {150, 80}, {230, 230}, Color(1, 1, 1, 0.8f));
  RectTransform* previewRt = UiNode(w, "PreviewImage", &previewFrame->transform(), {0.5f, 0.5f}, {0, 0}, {210, 210});
  // The same texture the preview camera renders into, so the image shows what that camera draws;
  // both share ownership of it.
  previewRt->gameObject().AddComponent<RawImage>()->texture = previewTexture;
  hud->spinner = &spinBall->transform();

  // Team name field.
  Image* field = Panel(w, "NameField", ui, {0.5f, 0}, {0, 370}, {640, 96}, Color(1, 1, 1, 0.95f));
  auto* input = field->gameObject().AddComponent<InputField>();
  input->pressedScale = 1.0f;
  input->textComponent = Label(w, "FieldText", &field->transform(), "", 46, Color::Hex(0x2B3A67));
  input->placeholder =
      Label(w, "Placeholder", &field->transform(), "ENTER YOUR TEAM NAME", 42, Color(0.45f, 0.5f, 0.62f));
  input->characterLimit = 16;

  // The button.
  Image* button = Panel(w, "PlayButton", ui, {0.5f, 0}, {0, 200}, {560, 170}, Color::Hex(0x35D06E));
  auto* shadow = button->gameObject().AddComponent<Shadow>();
  shadow->effectColor = Color::Hex(0x1E8C45);
  shadow->effectDistance = {0, -12};
  Text* play = Label(w, "PlayText", &button->transform(), "开始", 84, Color::white());
  play->gameObject().AddComponent<Outline>()->effectColor = Color(0.1f, 0.45f, 0.2f, 0.8f);
  auto* btn = button->gameObject().AddComponent<Button>();
  // The listener holds a checked reference instead of a raw pointer, so a click after the HUD is
  // gone does nothing.
  btn->onClick.AddListener([hud = ComponentRef<ShowcaseHud>(hud)] {
    if (hud) hud->OnButtonClick();
  });
  scene.button = &button->rectTransform();

  hud->confetti = Confetti(w, &player->transform(), {0, 1.0f, 1.0f});
  hud->audio = canvasObj->AddComponent<AudioSource>();
  hud->click = ClickSound();
  return scene;
}

// Returns false without a camera, when the file cannot be opened, or when a write fails. Only the
// camera is tested for null, so the scene must be one that BuildShowcase filled in and whose
// objects still exist.
bool WriteShowcaseProbes(const ShowcaseScene& scene, const std::string& path) {
  if (!scene.camera) return false;
  std::ofstream out(path);
  if (!out) return false;
  const float h = static_cast<float>(Screen::height());
  auto point = [&](Vector3 world) {
    Vector3 s = scene.camera->WorldToScreenPoint(world);
    // World points come out with y measured up from the bottom, while the file counts down from
    // the top: with a height of 1000, y 300 is written as 700.
    return std::to_string(s.x) + ", " + std::to_string(h - s.y);
  };
  Transform& runner = scene.runner->transform();
  out << "{\n  \"width\": " << Screen::width() << ", \"height\": " << Screen::height() << ",\n";
  // Writes n points as a JSON array of pairs, with a comma before each one except the first: [[x,
  // y], [x, y]].
  auto list = [&](auto&& pointAt, int n) {
    std::string o = "[";
    for (int i = 0; i < n; ++i) o += std::string(i ? ", " : "") + "[" + point(pointAt(i)) + "]";
    return o + "]";
  };
  // The road's left half a few steps ahead of the runner (clear of the centre line and the runner).
  out << "  \"road\": "
      << list(
             [&](int i) {
               // Three points at 3, 5 and 7 units ahead, given in the runner's own space so they
               // turn with it.
               return runner.TransformPoint({-1.5f, 0.0f, 3.0f + 2.0f * static_cast<float>(i)});
             },
             3)
      << ",\n";
  // Points up the left post of each frame.
  auto post = [&](GameObject* g, float x, float y0, float dy) {
    // Five evenly spaced points in the object's local space. For a gate, x -1.25 is the centre of
    // its left post and the heights run from 0.6 to 2.6 on a post 3 tall.
    return list([&, g](int i) { return g->transform().TransformPoint({x, y0 + dy * static_cast<float>(i), 0}); }, 5);
  };
  out << "  \"greenGate\": " << post(scene.greenGate, -1.25f, 0.6f, 0.5f) << ",\n";
  out << "  \"redGate\": " << post(scene.redGate, -1.25f, 0.6f, 0.5f) << ",\n";
  // The hoop gates' left posts are unit boxes scaled up: their own space spans -0.5..0.5.
  out << "  \"hoopGate\": " << post(scene.hoopGate, 0.0f, -0.3f, 0.15f) << ",\n";
  // The samples run from -0.3 to 0.3 of a post 4.8 tall and centred at 2.4, so they cover heights
  // 0.96 to 3.84.
  out << "  \"plainHoopGate\": " << post(scene.plainHoopGate, 0.0f, -0.3f, 0.15f) << ",\n";
  Rect r = scene.caption->ScreenRect();
  // The rectangle's top edge is yMax in upward coordinates, so subtracting it from the height
  // gives the top-left corner that the file expects.
  out << "  \"caption\": [" << r.x << ", " << (h - r.yMax()) << ", " << r.width << ", " << r.height << "]\n}\n";
  // The stream remembers a failed write, so this one test covers all the output above.
  return static_cast<bool>(out);
}
