// The end-game hoop group: court floor, door, nine stations and the stop volume, with every
// component's scene fields wired. The hoops come from the track's "Hoop" prefab.
#include "scene/endgame/EndGamePrefabs.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "game/endgame/EndGameHoopBehavior.h"
#include "game/endgame/EndGameHoopController.h"
#include "game/track/HoopController.h"
#include "scene/endgame/EndGameAnimations.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/prefabs/PrefabKit.h"

using namespace engine;
using prefab::Make;
using prefab::Meshes;
using prefab::Part;

namespace endgame_prefab {

namespace {

// Green for the nearest multiplier through gold to violet for the farthest, so how far a run got
// reads from the colour alone.
constexpr std::array<std::uint32_t, kStationCount> kStationColours{0x2BD36B, 0x7ED957, 0xC4E538, 0xFFD32A, 0xFFB020,
                                                                   0xFF8A1F, 0xFF5E3A, 0xF2386B, 0xC03BFF};
constexpr float kDoorZ = 5.0f;       // the runner passes it after half a second
constexpr float kSignHeight = 8.0f;  // above the hoop's backboard
// A station's defender waits this far past its hoop. NOTE: it must stay short of the next hoop's
// trigger (3.5 before that hoop): a hoop reacts to whatever enters it, and a defender running
// through the target hoop's trigger would start the runner's jump.
constexpr float kDefenderAhead = 5.5f;
constexpr float kStopPast = 6.0f;  // the stop volume, past the last station
constexpr float kFloorHalfWidth = 5.5f;
constexpr int kLastStation = kStationCount - 1;

TextLabel* Label(World& w, const char* name, Transform* parent, Vector3 pos, const std::string& text, float size,
                 Color outline) {
  GameObject* g = Make(w, name, parent, pos);
  auto* label = g->AddComponent<TextLabel>();
  label->SetText(text);
  label->fontSize = size;
  label->color = Color::white();
  label->outlineWidth = 0.25f;
  label->outlineColor = outline;
  label->sortingOrder = 2;
  return label;
}

void BuildStation(World& w, const Meshes& m, Transform* group, int k, const PrefabRegistry& registry,
                  const AnimationLibrary& anims, EndGameHoopController& controller) {
  const Color colour = Color::Hex(kStationColours[static_cast<std::size_t>(k)]);
  GameObject* station = Make(w, StationName(k).c_str(), group, {0, 0, StationDistance(k)});

  // [0] the hoop. Every end-game hoop is a rookie hoop: whichever one the run reaches, it dunks.
  GameObject* hoopObj = registry.Build("Hoop", w, &station->transform());
  hoopObj->SetName("Hoop");
  hoopObj->transform().SetLocalPosition(Vector3::zero());
  hoopObj->transform().SetLocalRotation(Quaternion::identity());
  auto* hoop = hoopObj->GetComponent<HoopController>();
  if (!hoop) throw std::runtime_error("the \"Hoop\" prefab has no HoopController on its root");
  hoop->isEndGame = true;
  hoop->currentRivalLevel = HoopLevel::ROOKIE;
  controller.hoops.emplace_back(hoop);

  // [1] the sign: the multiplier and the distance, above the backboard.
  GameObject* sign = Make(w, "Sign", &station->transform(), {0, kSignHeight, 0});
  auto plate = Material::Create(colour, ShaderKind::Lit, "StationPlate");
  Part(w, "Plate", &sign->transform(), m.box, plate, {0, 0, 0.12f}, {2.9f, 1.9f, 0.16f});
  const Color outline = Color::Hex(0x1B2A55);
  Label(w, "Multiplier", &sign->transform(), {0, 0.22f, 0}, "X" + std::to_string(k + 1), 1.05f, outline);
  const int metres = static_cast<int>(std::lround(StationDistance(k)));
  Label(w, "Distance", &sign->transform(), {0, -0.58f, 0}, std::to_string(metres) + "m", 0.48f, outline);

  // [2] a line across the court in the station's colour.
  auto mark = Material::Create(colour, ShaderKind::Lit, "StationMark");
  Part(w, "FloorMark", &station->transform(), m.box, mark, {0, 0.02f, 0}, {kFloorHalfWidth * 2.0f - 0.4f, 0.02f, 0.5f});

  // [3] the defender before the next station, from alternating sides.
  if (k < kLastStation) {
    const SwipeDir side = k % 2 == 0 ? SwipeDir::Left : SwipeDir::Right;
    GameObject* mover = BuildEndGameDefender(w, &station->transform(), side, anims);
    const float x = side == SwipeDir::Left ? -kSideOffset : kSideOffset;
    mover->transform().SetLocalPosition({x, 0, kDefenderAhead});
  }

  // [4] the multiplier painted large on the court ahead of the station, where the eye is.
  TextLabel* painted =
      Label(w, "FloorLabel", &station->transform(), {0, 0.03f, -6.2f}, "X" + std::to_string(k + 1), 2.2f, outline);
  painted->color = colour;
  painted->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lying on the court, read from behind
}

void BuildDoor(World& w, const Meshes& m, Transform* group, EndGameHoopController& controller) {
  auto frame = Material::Create(Color::Hex(0x26315C), ShaderKind::Lit, "DoorFrame");
  auto leafMat = Material::Create(Color(0.95f, 0.45f, 0.1f, 0.8f), ShaderKind::LitTransparent, "DoorLeaf");
  const float postX = kDoorLeafWidth + 0.35f;
  GameObject* arch = Make(w, "DoorFrame", group, {0, 0, kDoorZ});
  // Kept low and thin: the follow camera rides 5.5 high and passes under it.
  Part(w, "PostL", &arch->transform(), m.box, frame, {-postX, 2.5f, 0}, {0.45f, 5.0f, 0.45f});
  Part(w, "PostR", &arch->transform(), m.box, frame, {postX, 2.5f, 0}, {0.45f, 5.0f, 0.45f});
  Part(w, "Beam", &arch->transform(), m.box, frame, {0, 4.75f, 0}, {postX * 2.0f + 0.45f, 0.55f, 0.45f});
  Label(w, "Banner", &arch->transform(), {0, 4.75f, -0.3f}, "决战", 0.45f, Color::Hex(0x9E1B27));

  GameObject* door = Make(w, "Door", group, {0, 0, kDoorZ + 0.1f});
  for (int side = -1; side <= 1; side += 2) {
    GameObject* leaf = Make(w, side < 0 ? "LeftLeaf" : "RightLeaf", &door->transform(),
                            {static_cast<float>(side) * kDoorLeafWidth * 0.5f, 0, 0});
    Part(w, "Panel", &leaf->transform(), m.box, leafMat, {0, 2.2f, 0}, {kDoorLeafWidth - 0.1f, 4.4f, 0.2f});
  }
  auto* anim = door->AddComponent<Animator>();
  anim->SetController(DoorController());
  controller.doorAnimator = anim;
}

}  // namespace

GameObject* BuildEndGameHoop(World& w, Transform* parent, const PrefabRegistry& registry,
                             const AnimationLibrary& anims) {
  static const Meshes meshes;
  GameObject* root = Make(w, "EndGameHoop", parent, {});
  auto* controller = root->AddComponent<EndGameHoopController>();

  // The court the duel is played on. The defenders' ragdolls land on the physics floor at the
  // track's height (the same one the track's hoops ask for).
  w.GetSystem<PhysicsSystem>().EnableGroundPlane(0.0f);
  const float length = StationDistance(kLastStation) + kStopPast + 6.0f;
  auto court = Material::Create(Color::Hex(0xE9A25F), ShaderKind::Lit, "DuelCourt");
  auto line = Material::Create(Color::Hex(0xFFF6E8), ShaderKind::Lit, "DuelCourtLine");
  Part(w, "Court", &root->transform(), meshes.box, court, {0, -0.04f, length * 0.5f - 1.0f},
       {kFloorHalfWidth * 2.0f, 0.1f, length});
  for (int side = -1; side <= 1; side += 2)
    Part(w, "SideLine", &root->transform(), meshes.box, line,
         {static_cast<float>(side) * (kFloorHalfWidth - 0.15f), 0.015f, length * 0.5f - 1.0f}, {0.18f, 0.02f, length});

  BuildDoor(w, meshes, &root->transform(), *controller);
  for (int k = 0; k < kStationCount; ++k) BuildStation(w, meshes, &root->transform(), k, registry, anims, *controller);

  GameObject* stop = Make(w, "StopVolume", &root->transform(), {0, 0, StationDistance(kLastStation) + kStopPast});
  stop->SetTag("EndGameHoop");
  auto* stopTrigger = stop->AddComponent<BoxCollider>();
  stopTrigger->SetIsTrigger(true);
  stopTrigger->SetSize({kFloorHalfWidth * 2.0f, 3.0f, 1.0f});
  stopTrigger->SetCenter({0, 1.7f, 0});
  stop->AddComponent<Rigidbody>()->SetIsKinematic(true);
  stop->AddComponent<EndGameHoopBehavior>();

  auto* group = root->AddComponent<Animator>();
  group->SetController(GroupController());
  controller->m_Animator = group;
  controller->InitEnemys();
  return root;
}

}  // namespace endgame_prefab

void RegisterEndGamePrefabs(PrefabRegistry& registry, std::shared_ptr<const AnimationLibrary> anims) {
  if (!anims) throw std::invalid_argument("RegisterEndGamePrefabs needs the animation content");
  registry.Add("EndGameHoop", [&registry, anims](World& w, Transform* parent) {
    return endgame_prefab::BuildEndGameHoop(w, parent, registry, *anims);
  });
  registry.Add("EndGameDefender", [anims](World& w, Transform* parent) {
    return endgame_prefab::BuildEndGameDefender(w, parent, SwipeDir::Left, *anims);
  });
}
