/*
 * Lays out the character content as pages of a picture wall and writes a list of points to check
 * on the page being shown. Building creates the camera, backdrop and interface first, then a world
 * root and a caption group for each page, and hands both to the pager. The pager turns pages by
 * the clock, switching root and captions together, and keeps captions over their world points. The
 * probe writer reads the pager's current page, so a page must have been shown before it runs.
 */
#include "scene/characters/Gallery.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/runner/PlayerAnimationStates.h"
#include "scene/anim/Celebrations.h"
#include "scene/characters/CelebrationPreview.h"
#include "scene/characters/CharacterModel.h"
#include "scene/characters/CharacterPacks.h"
#include "scene/examples/ProbeSheet.h"
#include "scene/level/UiKit.h"
#include "scene/prefabs/PrefabKit.h"
#include "scene/runner/RunnerPrefab.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Layout in metres: rows of five models on floors stacked down the wall, the camera far in front.
constexpr float kRowDrop = 3.6f;  // from one row's floor to the next one's
// Five models span 4 * 1.15 = 4.6 m, which leaves 0.9 m of the 6.4 m floor beyond the outer
// model's centre on each side.
constexpr float kColumn = 1.15f;  // between the models of a row
constexpr float kCameraDistance = 28.5f;
constexpr float kCameraHeight = -0.8f;  // the middle of the picture
const Color kBackdrop = Color::Hex(0x1C2334);
const Color kFloor = Color::Hex(0xC9CED8);
const Color kInk = Color::Hex(0x1B2A55);

/// The probe kind an authored colour reads as on the picture ("" when it has none): the same
/// bands the picture check uses, with a margin for the light and shade on a model.
std::string KindOf(Color c) {
  // Channels are compared on a 0 to 255 scale, and the dominant one must lead both others. For
  // example 200, 60, 50 is red, since 200 exceeds 180, 150 and 130, while the orange 200, 120, 50
  // misses the lead of 90 over green and gives the empty string.
  const int r = static_cast<int>(c.r * 255), g = static_cast<int>(c.g * 255), b = static_cast<int>(c.b * 255);
  if (r > 180 && r > g + 90 && r > b + 80) return "red";
  if (b > 190 && b > r + 90 && b > g + 60) return "blue";
  if (g > 140 && g > r + 70 && g > b + 50) return "green";
  return "";
}

// Makes a new material for each call, so slabs can differ in colour while sharing the box mesh.
GameObject* Slab(engine::World& w, const prefab::Meshes& m, engine::Transform* parent, const char* name, Vector3 pos,
                 Vector3 size, Color c) {
  return prefab::Part(w, name, parent, m.box, engine::Material::Create(c, engine::ShaderKind::Lit, name), pos, size);
}

}  // namespace

void GalleryPager::Show(int page) {
  if (pages.empty()) return;
  // The second remainder brings negative pages into range, as C++ keeps the sign of the dividend:
  // with five pages, -1 becomes -1 + 5 = 4, and 7 becomes 2.
  page = ((page % static_cast<int>(pages.size())) + static_cast<int>(pages.size())) % static_cast<int>(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i)
    for (GameObject* g : {pages[i].root.Get(), pages[i].captions.Get()})
      if (g) g->SetActive(static_cast<int>(i) == page);
  current_ = page;
  if (engine::Text* t = title.Get()) t->SetText(pages[static_cast<std::size_t>(page)].title);
}

void GalleryPager::Update() {
  // The page comes from the running time and grows without wrapping; Show brings it back into
  // range. With five pages the sixth interval gives 5, which shows page 0.
  const int page = static_cast<int>(engine::Time::time() / kGalleryPageSeconds);
  if (page != current_ && !pages.empty()) Show(page);
  // NOTE: placed every frame rather than once: the screen's size is the window's, which may change.
  engine::Camera* cam = camera.Get();
  if (!cam) return;
  // Captions of hidden pages are skipped. Since the page is turned earlier in the same update, a
  // newly shown page has its captions placed before this call ends.
  for (const Anchor& a : anchors)
    if (engine::RectTransform* rt = a.node.Get(); rt && rt->gameObject().activeInHierarchy()) {
      const Vector3 s = cam->WorldToScreenPoint(a.world);
      rt->SetScreenPosition({s.x, s.y});
    }
}

GalleryScene BuildGallery(engine::World& w, const std::string& contentDir) {
  GalleryScene scene;
  auto anims = std::make_shared<engine::AnimationLibrary>();
  anims->LoadDirectory(contentDir + "/anim");
  const std::shared_ptr<const engine::Rig> rig = anims->FindRig("humanoid");
  const auto controller = anims->Controller(kRunnerControllerName);
  const auto celebrations = anims->Controller(kCelebrationControllerName);
  // All three are needed further down: the rig by every model, one controller by the pack pages
  // and the other by the celebration page. Stopping here means no object has been created in the
  // world yet.
  if (!rig || !controller || !celebrations)
    throw std::runtime_error("animation content lacks the humanoid rig, the runner's or the celebrations' controller");
  auto looks = std::make_shared<CharacterContent>(CharacterContent::Load(contentDir + "/characters"));
  scene.contentProblems = looks->problems;
  const characters::CharacterKit kit(looks->balls);
  const prefab::Meshes& m = kit.meshes;

  // A static setting, not one of this world's objects, so it stays off after the gallery is gone
  // unless something sets it again.
  engine::RenderSettings::fog = false;
  GameObject* sun = w.Create("Sun");
  sun->transform().SetPositionAndRotation({0, 20, 10}, engine::Quaternion::Euler(35, 200, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.1f;
  light->shadowStrength = 0.4f;

  GameObject* camObj = w.Create("Main Camera");
  camObj->SetTag("MainCamera");
  // Turned half round to look down the z axis from positive z, which puts the models' fronts, the
  // floor's front edge and the captions on the near side.
  camObj->transform().SetPositionAndRotation({0, kCameraHeight, kCameraDistance}, engine::Quaternion::Euler(0, 180, 0));
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = 24.0f;
  cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = kBackdrop;
  scene.camera = cam;

  GameObject* wall = w.Create("Wall");
  // Unlit, so the backdrop is one flat colour the picture check can name.
  prefab::Part(w, "Backdrop", &wall->transform(), m.box,
               engine::Material::Create(kBackdrop, engine::ShaderKind::Unlit, "Backdrop"), {0, -2.0f, -2.0f},
               {30, 30, 0.2f});

  // The interface: a title and one caption per row.
  GameObject* canvasObj = w.Create("GalleryCanvas");
  canvasObj->AddComponent<engine::RectTransform>();
  canvasObj->AddComponent<engine::Canvas>();
  GameObject* pagerObj = w.Create("Gallery");
  auto* pager = pagerObj->AddComponent<GalleryPager>();
  // Shared with the pager so that the skins are still there for the probe writer after this
  // function returns.
  pager->looks = looks;
  scene.pager = pager;
  pager->camera = cam;
  engine::RectTransform* titleNode =
      ui_kit::Node(w, "Title", &canvasObj->transform(), {0.5f, 1}, {0, -60}, {1040, 100});
  pager->title = ui_kit::Label(w, "TitleText", &titleNode->transform(), "", 54, Color::white());
  ui_kit::Outline(*pager->title.Get(), Color(0, 0, 0, 0.8f));

  // Row 0 stands at 2.2 - 1.0 = 1.2, row 1 at -2.4 and row 2 at -6.0.
  auto rowFloorY = [](int r) { return 2.2f - kRowDrop * static_cast<float>(r) - 1.0f; };
  // A caption on the page's own group of the interface, kept over a point of the world.
  auto caption = [&](engine::Transform* group, const std::string& text, Vector3 world, float size, Color ink) {
    engine::RectTransform* node = ui_kit::Node(w, "Caption", group, {0.5f, 0.5f}, {0, 0}, {700, 60});
    ui_kit::Label(w, "CaptionText", &node->transform(), text, size, ink);
    pager->anchors.push_back({engine::ComponentRef<engine::RectTransform>(node), world});
  };
  // One group per page lets the pager hide all of its captions with a single switch. Stretching it
  // over the canvas replaces the zero size it is made with.
  auto captionGroup = [&]() {
    engine::RectTransform* g = ui_kit::Node(w, "PageCaptions", &canvasObj->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    g->StretchToParent();
    return &g->transform();
  };

  // --- Pack pages ---
  const int packs = static_cast<int>(looks->skins.size());
  for (int first = 0; first < packs; first += kGalleryPacksPerPage) {
    GalleryPage page;
    GameObject* root = w.Create("Page");
    engine::Transform* captions = captionGroup();
    // The theme and the range come from the page's first pack, so a page must not straddle two
    // themes. With 6 skins a theme and 3 packs a page, first = 9 would give theme 1 and the range
    // 4 to 6.
    const int theme = first / kSkinsPerTheme;
    page.title = looks->themeNames[static_cast<std::size_t>(theme)] + " " + std::to_string(first % kSkinsPerTheme + 1) +
                 "–" + std::to_string(first % kSkinsPerTheme + kGalleryPacksPerPage);
    for (int r = 0; r < kGalleryPacksPerPage && first + r < packs; ++r) {
      const int pack = first + r;
      const SkinLook& skin = looks->skins[static_cast<std::size_t>(pack)];
      const float floorY = rowFloorY(r);
      // The centre lies half the 0.3 thickness below the row, so the slab's top is level with the
      // models' feet. The caption uses the same height and z = 0.8, half the slab's depth, to sit
      // on its front face.
      Slab(w, m, &root->transform(), "Floor", {0, floorY - 0.15f, 0}, {6.4f, 0.3f, 1.6f}, kFloor);
      caption(captions,
              looks->themeNames[static_cast<std::size_t>(theme)] + " " + std::to_string(pack % kSkinsPerTheme + 1) +
                  " · " + skin.name + " #" + std::to_string(skin.number),
              {0, floorY - 0.15f, 0.8f}, 34, kInk);
      GameObject* row = prefab::Make(w, "Row", &root->transform(), {0, floorY, 0});
      GalleryRow gr;
      gr.pack = pack;
      // Built at once, without a pack source, so these models do not get the runner's event relay.
      for (GameObject* model : BuildPackModels(w, kit, *rig, row->transform(), skin, *looks, controller)) {
        // Read before the model is added to the row, so it is this model's step: step 0 goes to x
        // = 2.3, step 2 to 0 and step 4 to -2.3.
        const auto s = gr.models.size();
        // The camera looks back along z, so the world's +x is the picture's left: step 0 stands left.
        model->transform().SetLocalPosition({(2.0f - static_cast<float>(s)) * kColumn, 0, 0});
        // Each row holds the shop ball of its own index, so the pages show the balls too.
        if (engine::Transform* holder = prefab::FindBone(model->transform(), "basketball"))
          for (int b = 0; b < holder->childCount(); ++b) holder->GetChild(b)->gameObject().SetActive(b == pack);
        gr.models.emplace_back(*model);
      }
      page.rows.push_back(std::move(gr));
    }
    page.root = engine::ObjectRef(*root);
    page.captions = engine::ObjectRef(captions->gameObject());
    pager->pages.push_back(std::move(page));
  }

  // --- Balls and celebrations ---
  {
    GalleryPage page;
    page.title = "Balls and celebrations";
    GameObject* root = w.Create("Page");
    engine::Transform* captions = captionGroup();
    for (std::size_t i = 0; i < kit.balls->size(); ++i) {
      const float col = static_cast<float>(i % 6), line = static_cast<float>(i / 6);
      GameObject* ball = prefab::Part(w, "Ball", &root->transform(), kit.balls->Get(i), kit.ballMaterial,
                                      {(2.5f - col) * 0.95f, 3.0f - line * 0.95f, 0}, Vector3::one() * 0.72f);
      page.balls.emplace_back(*ball);
    }
    const SkinLook& skin = looks->skins.front();
    const characters::SkinMaterials mats = characters::SkinMaterials::For(skin);
    for (int c = 0; c < kCelebrations; ++c) {
      // Three celebrations to a floor: number 4 is in the middle column of the lower one, at x = 0
      // and y = -5.9.
      const float floorY = c < 3 ? -2.4f : -5.9f;
      // The dunks leave the floor: the names go on the floor's front, as the packs' do.
      if (c % 3 == 0) Slab(w, m, &root->transform(), "Floor", {0, floorY - 0.15f, 0}, {6.4f, 0.3f, 1.6f}, kFloor);
      GameObject* spot =
          prefab::Make(w, "Celebration", &root->transform(), {(1.0f - static_cast<float>(c % 3)) * 1.9f, floorY, 0});
      // Every celebration wears the first skin at step 2, so the content must hold at least one
      // skin and three steps. The celebrations' controller takes the place of the runner's.
      prefab::HumanoidParts parts =
          characters::BuildCharacterModel(w, kit, *rig, &spot->transform(), skin, mats, looks->steps[2], celebrations);
      auto* loop = parts.animator->gameObject().AddComponent<CelebrationPreview>();
      loop->celebration = c;
      page.celebrations.emplace_back(parts.animator->gameObject());
      caption(captions, looks->celebrations[static_cast<std::size_t>(c)].name,
              spot->transform().position() + Vector3(0, -0.15f, 0.8f), 30, kInk);
    }
    page.root = engine::ObjectRef(*root);
    page.captions = engine::ObjectRef(captions->gameObject());
    pager->pages.push_back(std::move(page));
  }
  // Runs after the last page is added, since Show switches off each page but the chosen one and
  // would miss any page added later.
  pager->Show(0);
  return scene;
}

// Covers only the current page. The page of balls and celebrations has no rows, so its sheet is
// written without points.
bool WriteGalleryProbes(const GalleryScene& scene, const std::string& path) {
  engine::Camera* cam = scene.camera.Get();
  GalleryPager* pager = scene.pager.Get();
  if (!cam || !pager || pager->currentPage() < 0) return false;
  ProbeSheet sheet(*cam);
  const GalleryPage& page = pager->pages[static_cast<std::size_t>(pager->currentPage())];
  for (const GalleryRow& row : page.rows) {
    const SkinLook& skin = pager->looks->skins[static_cast<std::size_t>(row.pack)];
    const std::string jersey = KindOf(skin.jersey);
    for (std::size_t s = 0; s < row.models.size(); ++s) {
      GameObject* model = row.models[s].Get();
      Vector3 lo, hi;
      // The corners are filled only when the call succeeds, so a model that is gone or draws
      // nothing gets no probes.
      if (!model || !characters::ModelWorldBounds(*model, lo, hi)) continue;
      const std::string name = skin.name + " step " + std::to_string(s);
      // Above the head there is only the backdrop: the model is no taller than it says.
      sheet.Point(name + ": above the head", {model->transform().position().x, hi.y + 0.12f, 0}, "dark");
      if (!jersey.empty()) {
        // The offset is in the bone's own space, so the point follows the pose and the step's
        // scale. Without that bone the middle of the model's box is used.
        engine::Transform* chest = prefab::FindBone(model->transform(), "mixamorig:Spine1");
        // Below the number on the jersey's front.
        const Vector3 at = chest ? chest->TransformPoint({0, 0.03f, 0.2f}) : (lo + hi) * 0.5f;
        sheet.Point(name + ": jersey", at, jersey);
      }
    }
  }
  return sheet.Write(path);
}
