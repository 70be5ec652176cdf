// ComponentRef: a reference to a component that turns null from the moment the component, its
// object or an ancestor is destroyed, and is never fooled by a new component at the same address.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Part : Component {
  int value = 7;
};
struct SpecialPart : Part {};

TEST(ComponentRefTest, NullFromTheDestroyCallOnWhicheverWayTheComponentGoes) {
  struct Case {
    const char* name;
    std::function<void(GameObject& parent, GameObject& holder, Part& part)> destroy;
  };
  const Case cases[] = {
      {"the component", [](GameObject&, GameObject&, Part& p) { GameObject::Destroy(&p); }},
      {"its object", [](GameObject&, GameObject& h, Part&) { GameObject::Destroy(&h); }},
      {"an ancestor", [](GameObject& parent, GameObject&, Part&) { GameObject::Destroy(&parent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* parent = world.Create("parent");
    GameObject* holder = world.Create("holder");
    holder->transform().SetParent(&parent->transform());
    Part* part = holder->AddComponent<Part>();
    ComponentRef<Part> ref = part;
    ASSERT_EQ(ref.Get(), part);
    EXPECT_EQ(ref->value, 7);
    c.destroy(*parent, *holder, *part);
    EXPECT_EQ(ref.Get(), nullptr) << "before the end of the frame";
    EXPECT_FALSE(ref);
    EXPECT_THROW((void)ref->value, std::logic_error) << "a clear error, not a read of a gone component";
    world.Frame(0.02);
    EXPECT_EQ(ref.Get(), nullptr) << "after its memory went";
  }
}

TEST(ComponentRefTest, ANewComponentAtTheSameAddressIsNotTheOldOne) {
  World world;
  GameObject* g = world.Create("g");
  ComponentRef<Part> ref = g->AddComponent<Part>();
  GameObject::Destroy(ref.Get());
  world.Frame(0.02);
  // Allocate until one lands where the old one was (usually the first does); the reference must
  // stay null whatever the allocator does.
  for (int i = 0; i < 64; ++i) {
    g->AddComponent<Part>();
    EXPECT_EQ(ref.Get(), nullptr);
  }
}

TEST(ObjectRefTest, ANewObjectInTheOldOnesPlaceIsNotTheOldOne) {
  // References find their target in a table whose places are given again to newer objects: an
  // old reference must stay null whichever object takes its place, in this world or the next.
  std::vector<ObjectRef> old;
  {
    World world;
    for (int i = 0; i < 8; ++i) old.emplace_back(*world.Create("old"));
    for (const ObjectRef& r : old) GameObject::Destroy(r.Get());
    world.Frame(0.02);
    for (int i = 0; i < 16; ++i) {
      GameObject* fresh = world.Create("fresh");
      const ObjectRef ref(*fresh);
      EXPECT_EQ(ref.Get(), fresh);
      for (const ObjectRef& r : old) EXPECT_EQ(r.Get(), nullptr);
    }
  }
  World next;
  GameObject* g = next.Create("next");
  EXPECT_EQ(ObjectRef(*g).Get(), g);
  for (const ObjectRef& r : old) EXPECT_EQ(r.Get(), nullptr);
}

TEST(ComponentRefTest, HoldsDerivedTypesAndComparesByTarget) {
  World world;
  GameObject* g = world.Create("g");
  SpecialPart* special = g->AddComponent<SpecialPart>();
  ComponentRef<Part> a = special;
  ComponentRef<Part> b;
  EXPECT_FALSE(b);
  b = special;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == special);
  b = nullptr;
  EXPECT_FALSE(b);
  EXPECT_FALSE(a == b);
}

}  // namespace
