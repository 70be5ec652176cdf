// What a component answers about itself (isActiveAndEnabled, IsDestroyed) is kept by the world as
// the component, its object and the object's ancestors change; these tests compare that answer
// with one worked out from scratch after every kind of change, and check that the frame phases
// reach exactly the components switched on at the moment of their turn.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Probe : Component {};

struct ActiveStateTest : testing::Test {
  World world;
  // root > mid > leaf, plus a loose object that is moved in and out of the tree.
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid");
  GameObject* leaf = GameObject::Create("leaf");
  GameObject* loose = GameObject::Create("loose");
  std::vector<Probe*> probes;
  std::set<const Component*> destroyedComponents;  // destroyed one by one, by the test

  ActiveStateTest() {
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    for (GameObject* g : {root, mid, leaf, loose}) probes.push_back(g->AddComponent<Probe>());
  }

  // The answers worked out from the flags of the component and every ancestor.
  bool Destroyed(const Probe& p) const {
    if (destroyedComponents.count(&p)) return true;
    return p.gameObject().IsDestroyed();
  }
  bool ActiveAndEnabled(const Probe& p) const {
    if (!p.enabled() || Destroyed(p)) return false;
    for (const Transform* t = &p.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf() || t->gameObject().IsDestroyed()) return false;
    return true;
  }
  void ExpectAllAgree(const std::string& after) {
    for (Probe* p : probes) {
      EXPECT_EQ(p->isActiveAndEnabled(), ActiveAndEnabled(*p)) << p->name() << " after " << after;
      EXPECT_EQ(p->IsDestroyed(), Destroyed(*p)) << p->name() << " after " << after;
    }
  }
};

}  // namespace

TEST_F(ActiveStateTest, FollowsEverySwitchOfTheComponentItsObjectAndItsAncestors) {
  struct Step {
    const char* what;
    std::function<void(ActiveStateTest&)> run;
  };
  const std::vector<Step> steps = {
      {"start", [](ActiveStateTest&) {}},
      {"root off", [](ActiveStateTest& t) { t.root->SetActive(false); }},
      {"leaf off under an inactive root", [](ActiveStateTest& t) { t.leaf->SetActive(false); }},
      {"root on, leaf still off", [](ActiveStateTest& t) { t.root->SetActive(true); }},
      {"leaf on", [](ActiveStateTest& t) { t.leaf->SetActive(true); }},
      {"mid's probe disabled", [](ActiveStateTest& t) { t.probes[1]->SetEnabled(false); }},
      {"mid off with a disabled probe", [](ActiveStateTest& t) { t.mid->SetActive(false); }},
      {"mid's probe enabled while mid is off", [](ActiveStateTest& t) { t.probes[1]->SetEnabled(true); }},
      {"loose put under the inactive mid",
       [](ActiveStateTest& t) { t.loose->transform().SetParent(&t.mid->transform()); }},
      {"mid on", [](ActiveStateTest& t) { t.mid->SetActive(true); }},
      {"loose taken out to the top", [](ActiveStateTest& t) { t.loose->transform().SetParent(nullptr); }},
      {"leaf moved under loose, which is off",
       [](ActiveStateTest& t) {
         t.loose->SetActive(false);
         t.leaf->transform().SetParent(&t.loose->transform());
       }},
      {"loose on", [](ActiveStateTest& t) { t.loose->SetActive(true); }},
      {"leaf's probe destroyed",
       [](ActiveStateTest& t) {
         t.destroyedComponents.insert(t.probes[2]);
         GameObject::Destroy(t.probes[2]);
       }},
      {"root destroyed", [](ActiveStateTest& t) { GameObject::Destroy(t.root); }},
  };
  for (const Step& s : steps) {
    s.run(*this);
    ExpectAllAgree(s.what);
  }
  // The leaf's probe is freed at the end of the frame, the root and mid with their objects.
  world.Frame(Time::fixedDeltaTime());
  probes = {probes[3]};
  ExpectAllAgree("the frame that freed them");
}

TEST_F(ActiveStateTest, AComponentAddedLaterStartsWithItsObjectsState) {
  mid->SetActive(false);
  Probe* underOff = leaf->AddComponent<Probe>();
  Probe* onTop = loose->AddComponent<Probe>();
  EXPECT_FALSE(underOff->isActiveAndEnabled());
  EXPECT_TRUE(onTop->isActiveAndEnabled());
  mid->SetActive(true);
  EXPECT_TRUE(underOff->isActiveAndEnabled());
  EXPECT_EQ(&underOff->transform(), &leaf->transform());
}

namespace {
// Writes its label into a journal at each Update and runs what the test gives it.
struct Switcher : Component {
  Switcher(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  std::vector<std::string>* journal;
  std::string label;
  std::function<void()> onUpdate;
  void Update() override {
    journal->push_back(label);
    if (onUpdate) onUpdate();
  }
};
}  // namespace

TEST(PhaseWalk, ReachesWhatIsSwitchedOnAtItsTurnAndNothingSwitchedOffBefore) {
  std::vector<std::string> journal;
  World world;
  auto make = [&](const char* label) { return GameObject::Create(label)->AddComponent<Switcher>(&journal, label); };
  Switcher* a = make("a");
  Switcher* b = make("b");
  Switcher* c = make("c");
  Switcher* d = make("d");
  Switcher* e = make("e");
  world.Frame(Time::fixedDeltaTime());  // every one started
  journal.clear();
  c->gameObject().SetActive(false);
  e->SetEnabled(false);
  world.Frame(Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "d"}));

  // a switches c back on and turns d off; b turns e on and a off (a had its turn already).
  a->onUpdate = [&] {
    c->gameObject().SetActive(true);
    d->gameObject().SetActive(false);
  };
  b->onUpdate = [&] {
    e->SetEnabled(true);
    a->SetEnabled(false);
  };
  journal.clear();
  world.Frame(Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "e"}));

  // One made during the walk waits for the next frame; one destroyed during it is not reached.
  a->onUpdate = nullptr;
  b->onUpdate = [&] {
    make("late");
    GameObject::Destroy(c);
    b->onUpdate = nullptr;
  };
  journal.clear();
  world.Frame(Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "e"}));
  journal.clear();
  world.Frame(Time::fixedDeltaTime());
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "e", "late"}));
}

namespace {
struct Drawn : Switcher {
  using Switcher::Switcher;
  static constexpr bool kPicturesOnly = true;
  void OnEnable() override { journal->push_back(label + ".OnEnable"); }
};
}  // namespace

TEST(PhaseWalk, PicturesOnlyTypesSitOutTheFramePhasesOfASimulationOnlyWorld) {
  std::vector<std::string> journal;
  World world;
  auto frame = [&] {
    journal.clear();
    world.Frame(Time::fixedDeltaTime());
    return journal;
  };
  using Seen = std::vector<std::string>;
  GameObject::Create("a")->AddComponent<Switcher>(&journal, "a");
  Drawn* spin = GameObject::Create("spin")->AddComponent<Drawn>(&journal, "spin");
  GameObject::Create("c")->AddComponent<Switcher>(&journal, "c");
  EXPECT_EQ(frame(), (Seen{"a", "spin", "c"}));

  world.SetSimulationOnly(true);
  EXPECT_EQ(frame(), (Seen{"a", "c"}));
  // Its other callbacks still come: switched off and on it hears OnEnable, and stays out.
  journal.clear();
  spin->gameObject().SetActive(false);
  spin->gameObject().SetActive(true);
  EXPECT_EQ(journal, (Seen{"spin.OnEnable"}));
  EXPECT_EQ(frame(), (Seen{"a", "c"}));
  // Made in a simulation-only world, one is left out from the start.
  GameObject::Create("late")->AddComponent<Drawn>(&journal, "late");
  EXPECT_EQ(frame(), (Seen{"a", "c"}));

  // Back to a world with a screen, they are called again in creation order; one switched off
  // meanwhile stays out.
  spin->SetEnabled(false);
  world.SetSimulationOnly(false);
  EXPECT_EQ(frame(), (Seen{"a", "c", "late"}));
  spin->SetEnabled(true);
  EXPECT_EQ(frame(), (Seen{"a", "spin", "c", "late"}));
}
