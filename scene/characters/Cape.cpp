/*
 * Builds a cape out of boxes and keeps it on the back of whichever model the runner shows.
 * BuildCape makes the anchor under the carrier and the cape below it, then gives the runner the
 * cape's root and one offset per pack. From then on CapeAnchor::LateUpdate moves the anchor to a
 * bone of the current model, recolours the cloth material the parts share and swings the lower
 * sheet.
 */
#include "scene/characters/Cape.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/CharController.h"
#include "scene/characters/CharacterContent.h"
#include "scene/prefabs/PrefabKit.h"

using engine::Vector3;

void CapeAnchor::LateUpdate() {
  CharController* c = runner.Get();
  engine::Animator* model = c ? c->GetCurrentAnimator() : nullptr;
  if (!model) return;
  // The search by name runs again only when the runner's animator sits on another object or the
  // bone reference is empty. A model without that bone is searched on each call and the anchor
  // stays where it was.
  if (model->gameObject().instanceId() != modelId_ || !bone_) {
    modelId_ = model->gameObject().instanceId();
    bone_ = prefab::FindBone(model->transform(), bone);
  }
  engine::Transform* b = bone_.Get();
  if (!b) return;
  engine::Transform& self = transform();
  self.SetPositionAndRotation(b->position(), b->rotation());
  // Position and rotation carry no size, so the model's scale is copied as well; the cape's parts
  // and its offsets then grow with the model.
  self.SetLocalScale(model->transform().localScale());
  // An index outside the colour list leaves the cloth in its last colour.
  const int pack = CharController::SelectedPackIndex();
  if (cloth && pack >= 0 && pack < static_cast<int>(packColours.size()))
    cloth->SetColor(packColours[static_cast<std::size_t>(pack)]);
  // The lower sheet flaps in the wind of the flight (game time, so a paused game holds it).
  if (engine::Transform* f = flap.Get())
    f->SetLocalEulerAngles({18.0f + 12.0f * std::sin(engine::Time::time() * 11.0f), 0, 0});
}

void BuildCape(engine::World& w, const prefab::Meshes& m, engine::Transform& carrier, CharController& runner,
               const CharacterContent& looks) {
  engine::GameObject* anchorObj = prefab::Make(w, "CapeAnchor", &carrier, {0, 1.5f, 0});
  auto* anchor = anchorObj->AddComponent<CapeAnchor>();
  anchor->runner = &runner;
  anchor->cloth = engine::Material::Create(looks.skins.empty() ? engine::Color::Hex(0xE0322B) : looks.skins[0].cape,
                                           engine::ShaderKind::Lit, "Cape");
  // Pushed in skin order, so that LateUpdate can index the list by pack.
  for (const SkinLook& s : looks.skins) anchor->packColours.push_back(s.cape);

  engine::GameObject* cape = prefab::Make(w, "Cape", &anchorObj->transform(), {});
  // The clasp across the shoulders, the upper sheet streaming back, the lower one flapping.
  prefab::Part(w, "Clasp", &cape->transform(), m.box, anchor->cloth, {0, 0, 0}, {0.46f, 0.05f, 0.06f});
  engine::GameObject* upper = prefab::Make(w, "Upper", &cape->transform(), {0, 0, 0}, Vector3::one(), {32, 0, 0});
  prefab::Part(w, "Sheet", &upper->transform(), m.box, anchor->cloth, {0, -0.2f, 0}, {0.5f, 0.4f, 0.03f});
  // The upper sheet is 0.4 high and centred at -0.2, so its lower edge lies at -0.4; the pivot
  // sits there and the flap hinges on that edge.
  engine::GameObject* lower = prefab::Make(w, "Lower", &upper->transform(), {0, -0.4f, 0});
  prefab::Part(w, "Sheet", &lower->transform(), m.box, anchor->cloth, {0, -0.18f, 0}, {0.68f, 0.36f, 0.03f});
  // LateUpdate tilts this pivot by 18 plus or minus 12 degrees, from 6 to 30, with one beat in 2
  // pi / 11, about 0.57 seconds.
  anchor->flap = &lower->transform();

  runner.capeParent = &cape->transform();
  // On the upper back, just behind the shoulder blades, for every pack alike: the anchor already
  // follows each model's own build.
  runner.capePositions.assign(static_cast<std::size_t>(kCharacterPacks), Vector3(0, 0.1f, -0.16f));
  runner.capeRotations.assign(static_cast<std::size_t>(kCharacterPacks), Vector3(0, 0, 0));
  cape->SetActive(false);
}
