// The showcase HUD drives texts, a fill bar, confetti, a sound and a spinning preview that live
// on other objects: destroying any of them must leave the HUD running without that part.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/showcase/ShowcaseHud.h"

using namespace engine;

namespace {

struct Hud {
  World world;
  ShowcaseHud* hud = world.Create("Canvas")->AddComponent<ShowcaseHud>();
  GameObject* Part(const char* name) {
    GameObject* g = world.Create(name);
    g->AddComponent<RectTransform>();
    return g;
  }
  Hud() {
    hud->coinText = Part("Coins")->AddComponent<Text>();
    hud->fill = Part("Fill")->AddComponent<Image>();
    hud->fillText = Part("FillText")->AddComponent<Text>();
    hud->confetti = world.Create("Confetti")->AddComponent<ParticleSystem>();
    hud->audio = world.Create("Audio")->AddComponent<AudioSource>();
    hud->spinner = &world.Create("Spinner")->transform();
  }
};

TEST(ShowcaseHudTest, RunsOnWhenAnyPartItDrivesIsDestroyed) {
  const char* parts[] = {"Coins", "Fill", "FillText", "Confetti", "Audio", "Spinner"};
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    Hud h;
    h.world.Frame(0.02);
    GameObject::Destroy(GameObject::Find(part));
    h.world.Frame(0.02);  // the part's memory goes
    h.hud->OnButtonClick();
    h.world.Frame(0.02);
    EXPECT_EQ(h.hud->coins, 1350);
    if (std::string(part) != "Coins") {
      EXPECT_EQ(h.hud->coinText->text(), "1350") << "the parts still there are still driven";
    }
  }
}

}  // namespace
