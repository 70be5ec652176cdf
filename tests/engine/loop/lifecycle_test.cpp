/*
 * Checks which callbacks a component gets, in what order and in which frame, by having components
 * write them to a shared journal that the tests compare whole. Objects are created into the
 * current World, and activation, enabling and reparenting cause callbacks at once. Start and the
 * per-frame callbacks come only from World::Frame. A journal comparison therefore also proves that
 * nothing else was called. The last tests cover a throwing callback, building and destroying
 * worlds repeatedly, and the application's quit and focus events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/loop/World.h"

using namespace engine;

namespace {

// Writes "<label>.<callback>" into a shared journal for every callback it gets.
struct Recorder : Component {
  Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  // Borrowed, not owned. It must outlive the component, which still writes OnDestroy while the
  // world is being torn down.
  std::vector<std::string>* journal;
  std::string label;
  // Runs after the callback has been noted, so whatever the hook causes appears behind it in the
  // journal, as in "s.Update", "n.Awake". May be empty.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onEnable;
  void Note(const char* what) { journal->push_back(label + "." + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override {
    Note("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// The world member has to exist before a test calls GameObject::Create, which takes no world
// argument and uses the current one. Members are destroyed in reverse order, so the world goes
// before the journal.
struct LifecycleTest : testing::Test {
  std::vector<std::string> journal;  // outlives the world, which still reports OnDestroy
  World world;

  Recorder* Make(GameObject* g, std::string label) {
    return g->AddComponent<Recorder>(&journal, std::move(label));
  }
  // Frames of exactly one fixed step each, so a frame journal is predictable.
  void Step() { world.Frame(Time::fixedDeltaTime()); }
  // Returns the journal and empties it, so each check sees only what happened since the last one.
  // A bare Take() discards setup noise.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableAtAddThenStartBeforeFirstStepAndFrameOrder) {
  GameObject* g = GameObject::Create("g");
  Make(g, "a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  Step();
  // Start waits for the first frame and then runs ahead of FixedUpdate in that same frame. The
  // second Step shows it isn't repeated.
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* k = GameObject::Create("k");
  // Switched off before the component is added; otherwise Awake and OnEnable would run inside
  // Make.
  k->SetActive(false);
  Make(k, "b");
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_TRUE(Take().empty());
  k->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable"}));
  k->SetActive(false);
  k->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"b.OnDisable", "b.OnEnable"})) << "Awake runs once";
  // Start is still owed here: being switched on, off and on again without a frame in between
  // neither ran it nor cancelled it.
  Step();
  EXPECT_EQ(Take(), (Journal{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, CallbacksFollowCreationOrder) {
  Make(GameObject::Create("g"), "first");
  Make(GameObject::Create("h"), "second");
  Take();
  Step();
  // Each phase finishes for all objects before the next begins, so every Start comes before the
  // first FixedUpdate. Within a phase the object created first goes first.
  EXPECT_EQ(Take(), (Journal{"first.Start", "second.Start", "first.FixedUpdate", "second.FixedUpdate",
                             "first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationPropagatesToChildrenAndBack) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  parent->SetActive(false);
  child->transform().SetParent(&parent->transform());
  // The child's own flag stays true; only the combined state, which takes in the parent's, is
  // false. Keeping the two apart is what lets the child return with its parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Make(parent, "p");
  Make(child, "c");
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  // Parent before child, and each component gets its Awake and OnEnable together before the next
  // one is woken.
  EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  Step();
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty()) << "inactive objects get no frame callbacks";
  // A child switched off by itself stays off when the parent comes back.
  child->SetActive(false);
  parent->SetActive(true);
  // No "c.OnEnable" here, because the child's own flag is now false. Once it is set again,
  // OnEnable comes without a second Awake.
  EXPECT_EQ(Take(), (Journal{"p.OnEnable"}));
  child->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* g = GameObject::Create("g");
  Make(g, "g");
  Take();
  // Moving under an inactive parent has the effect of a SetActive(false), at once and without a
  // frame. Moving back to the root undoes it.
  g->transform().SetParent(&off->transform());
  EXPECT_EQ(Take(), (Journal{"g.OnDisable"}));
  g->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Journal{"g.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesOnly) {
  Recorder* r = Make(GameObject::Create("g"), "r");
  Step();
  Take();
  // Only the component is disabled; its object stays active. OnDisable comes at once and the frame
  // callbacks stop.
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"r.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"r.OnEnable"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  Recorder* r = Make(g, "r");
  // Disabled while its object is still inactive, so neither Awake nor OnEnable has run yet.
  // Activating the object then gives Awake alone, since Awake depends on the object and OnEnable
  // on the component as well.
  r->SetEnabled(false);
  g->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"r.Awake"}));
  Step();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  // The earlier Step passed over the disabled component without using up its Start, so it comes
  // now, ahead of the first FixedUpdate.
  Step();
  EXPECT_EQ(Take(), (Journal{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyStopsCallbacksAtOnceAndFreesAtFrameEnd) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  Recorder* killer = Make(GameObject::Create("killer"), "k");
  Make(parent, "p");
  Make(child, "c");
  parent->SetActive(true);
  // Uses up Start, so that the journal of the next frame holds only the frame callbacks and the
  // destruction.
  Step();
  Take();
  // The killer runs first (created first) and destroys the parent during Update.
  killer->onUpdate = [&](Recorder&) { GameObject::Destroy(parent); };
  Step();
  // FixedUpdate had already run for all three when the parent was destroyed. After that p and c
  // get neither Update nor LateUpdate. Their OnDisable and OnDestroy wait until the killer's
  // LateUpdate is done, and the child is torn down before its parent.
  EXPECT_EQ(Take(), (Journal{"k.FixedUpdate", "p.FixedUpdate", "c.FixedUpdate", "k.Update", "k.LateUpdate",
                             "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("parent"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  // Only the killer is left; destroying the parent took the child with it.
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextPhase) {
  Recorder* s = Make(GameObject::Create("spawner"), "s");
  Step();
  Take();
  bool spawned = false;
  s->onUpdate = [&](Recorder&) {
    // The hook runs on every Update, so the flag keeps the second Step from spawning another
    // object.
    if (spawned) return;
    spawned = true;
    GameObject* n = GameObject::Create("new");
    Make(n, "n");
  };
  Step();
  // "n" was made during Update: no Update or LateUpdate for it in that frame.
  EXPECT_EQ(Take(), (Journal{"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  // The new object now joins in fully: its Start comes before any FixedUpdate, and in the later
  // phases it follows the spawner, which was created earlier.
  Step();
  EXPECT_EQ(Take(), (Journal{"n.Start", "s.FixedUpdate", "n.FixedUpdate", "s.Update", "n.Update", "s.LateUpdate",
                             "n.LateUpdate"}));
}

TEST_F(LifecycleTest, OnEnableThatDeactivatesItsObjectStopsTheRest) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  Recorder* first = Make(g, "first");
  Make(g, "second");
  // Switches the object off while its activation is still going through the components. The walk
  // has to notice this and stop before "second", which doesn't even get its Awake.
  first->onEnable = [g](Recorder&) { g->SetActive(false); };
  g->SetActive(true);
  // "second" never saw an OnEnable, so it must not see an OnDisable either.
  EXPECT_EQ(Take(), (Journal{"first.Awake", "first.OnEnable", "first.OnDisable"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created before "good", so its exception comes first and "good.Update" in the journal proves
  // that the phase went on after it.
  GameObject* bad = GameObject::Create("bad");
  bad->AddComponent<Thrower>();
  Make(GameObject::Create("good"), "good");
  Take();
  // Has to exist before the frame runs in order to catch the message, which names the component's
  // type, the object, the callback and the exception's text.
  LogCapture log;
  Step();
  EXPECT_TRUE(log.Contains("Thrower on 'bad' threw in Update: boom")) << log.Text();
  Journal j = Take();
  EXPECT_NE(std::find(j.begin(), j.end(), "good.Update"), j.end());
}

TEST(WorldLifetime, BuildRunAndTearDownManyTimes) {
  struct Counter : Component {
    explicit Counter(int* n_) : n(n_) {}
    int* n;
    void OnDestroy() override { ++*n; }
  };
  for (int round = 0; round < 5; ++round) {
    // Declared outside the inner block because the counters write to it while the world is being
    // destroyed.
    int destroyed = 0;
    {
      World world;
      EXPECT_EQ(World::Current(), &world);
      for (int i = 0; i < 10; ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Counter>(&destroyed);
      for (int f = 0; f < 3; ++f) world.Frame(1.0 / 60.0);
      // Three frames in every round. If the count carried over from the previous world, the second
      // round would read 6.
      EXPECT_EQ(Time::frameCount(), 3) << "a new world starts its own clock";
    }
    // None of the objects was destroyed by hand, so all ten OnDestroy calls came from the world's
    // destructor.
    EXPECT_EQ(destroyed, 10);
    EXPECT_EQ(World::Current(), nullptr);
  }
}

TEST(ApplicationEvents, QuitAndFocusReachActiveComponentsOnly) {
  struct Listener : Component {
    std::vector<std::string> got;
    void OnApplicationQuit() override { got.push_back("quit"); }
    void OnApplicationFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
  };
  World world;
  auto* on = GameObject::Create("on")->AddComponent<Listener>();
  GameObject* offObj = GameObject::Create("off");
  auto* off = offObj->AddComponent<Listener>();
  // Deactivated after it was added, so the listener is a fully woken component that must be
  // skipped only because its object is inactive.
  offObj->SetActive(false);
  // Set by hand so that the last check means something: Quit has to turn it back to false.
  Application::SetPlaying(true);
  // Gives "blur", which shows that a new world starts out focused.
  world.SetFocus(false);
  world.SetFocus(false);  // no change, no event
  world.SetFocus(true);
  world.Quit();
  EXPECT_EQ(on->got, (std::vector<std::string>{"blur", "focus", "quit"}));
  EXPECT_TRUE(off->got.empty());
  EXPECT_FALSE(Application::isPlaying());
}
