/*
 * Runs small scenes frame by frame and compares the exact order of the callbacks with an expected
 * journal. Recorder components append to one journal held by the fixture; a test builds its
 * objects, calls Take to drop the entries of the setup, calls Step for one frame and compares what
 * the next Take returns. Because the journal is shared, a forgotten Take mixes setup entries into
 * the next comparison. Hooks on the recorder and small local components change the tree in the
 * middle of a walk. The WorldLifetime tests build worlds of their own to cover construction and
 * teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Writes "<label>.<callback>" into a shared journal for every callback it gets.
struct Recorder : Component {
  Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  std::vector<std::string>* journal;
  std::string label;
  // Both hooks run after the callback's own entry is written, so whatever they set off appears
  // behind it in the journal. An empty hook is skipped.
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

// Each test gets a fresh world. It is also the current one, which is how the static
// GameObject::Create and Find work on it without being given a world.
struct LifecycleTest : testing::Test {
  std::vector<std::string> journal;  // outlives the world, which still reports OnDestroy
  World world;

  // On an active object Awake and OnEnable have already run when this returns, so an onEnable hook
  // set on the result misses the first call unless the object was inactive.
  Recorder* Make(GameObject* g, std::string label) { return g->AddComponent<Recorder>(&journal, std::move(label)); }
  // Frames of exactly one fixed step each, so a frame journal is predictable.
  void Step() { world.Frame(Time::fixedDeltaTime()); }
  // Hands over the entries and leaves the journal empty, so each comparison covers just what
  // happened since the last Take.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

}  // namespace

// Awake and OnEnable come from inside AddComponent, with no frame run. Start waits for the next
// frame, goes ahead of its first FixedUpdate, and is absent from the second step because it runs
// once.
TEST_F(LifecycleTest, AwakeAndOnEnableAtAddThenStartBeforeFirstStepAndFrameOrder) {
  GameObject* g = GameObject::Create("g");
  Make(g, "a");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* k = GameObject::Create("k");
  k->SetActive(false);
  Make(k, "b");
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_TRUE(Take().empty());
  k->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable"}));
  // Off and on again before any frame has run: the pending Start is not lost by this and still
  // comes in the step below.
  k->SetActive(false);
  k->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"b.OnDisable", "b.OnEnable"})) << "Awake runs once";
  Step();
  EXPECT_EQ(Take(), (Journal{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

// The walk goes phase by phase, not object by object: both Starts, then both FixedUpdates, and so
// on, with the older component first in each phase.
TEST_F(LifecycleTest, CallbacksFollowCreationOrder) {
  Make(GameObject::Create("g"), "first");
  Make(GameObject::Create("h"), "second");
  Take();
  Step();
  EXPECT_EQ(Take(), (Journal{"first.Start", "second.Start", "first.FixedUpdate", "second.FixedUpdate", "first.Update",
                             "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationPropagatesToChildrenAndBack) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  parent->SetActive(false);
  // The child keeps its own active flag when it moves under the inactive parent. What changes is
  // the state in the hierarchy, which depends on its ancestors too.
  child->transform().SetParent(&parent->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Make(parent, "p");
  Make(child, "c");
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  // The parent's components are woken before the child's, and each one gets Awake and OnEnable
  // together before the next is touched.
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
  EXPECT_EQ(Take(), (Journal{"p.OnEnable"}));
  child->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c.OnEnable"}));
}

// Moving an object changes its active state at once: the callbacks are in the journal right after
// SetParent, without a frame between.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* g = GameObject::Create("g");
  Make(g, "g");
  Take();
  g->transform().SetParent(&off->transform());
  EXPECT_EQ(Take(), (Journal{"g.OnDisable"}));
  g->transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Journal{"g.OnEnable"}));
}

// Enabling again brings OnEnable alone. Awake and Start belong to the component's first activation
// and are not repeated.
TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesOnly) {
  Recorder* r = Make(GameObject::Create("g"), "r");
  Step();
  Take();
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"r.OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"r.OnEnable"}));
}

// Awake needs an active object only, whereas OnEnable and Start also need the component to be
// enabled. So activation gives just r.Awake, and the first step after SetEnabled(true) brings the
// Start.
TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  Recorder* r = Make(g, "r");
  r->SetEnabled(false);
  g->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"r.Awake"}));
  Step();
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyStopsCallbacksAtOnceAndFreesAtFrameEnd) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  parent->SetActive(false);
  // The killer's object is the third to be created, but its component is added and woken before p
  // and c, and that is why k leads in the phases below.
  Recorder* killer = Make(GameObject::Create("killer"), "k");
  Make(parent, "p");
  Make(child, "c");
  parent->SetActive(true);
  Step();
  Take();
  // The killer runs first (created first) and destroys the parent during Update.
  killer->onUpdate = [&](Recorder&) { GameObject::Destroy(parent); };
  Step();
  // p and c had their FixedUpdate before the destroy call and get no Update after it. At the end
  // of the frame the child goes before its parent, and each component gets OnDisable directly
  // followed by OnDestroy.
  EXPECT_EQ(Take(), (Journal{"k.FixedUpdate", "p.FixedUpdate", "c.FixedUpdate", "k.Update", "k.LateUpdate",
                             "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("parent"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextPhase) {
  Recorder* s = Make(GameObject::Create("spawner"), "s");
  Step();
  Take();
  bool spawned = false;
  s->onUpdate = [&](Recorder&) {
    // The hook runs in every Update, so without this flag the second step would make another
    // object and change the expected journal.
    if (spawned) return;
    spawned = true;
    GameObject* n = GameObject::Create("new");
    Make(n, "n");
  };
  Step();
  // "n" was made during Update: no Update or LateUpdate for it in that frame.
  EXPECT_EQ(Take(), (Journal{"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  Step();
  // The new component starts before any FixedUpdate of its first whole frame, then takes its place
  // behind the older one in each phase.
  EXPECT_EQ(Take(), (Journal{"n.Start", "s.FixedUpdate", "n.FixedUpdate", "s.Update", "n.Update", "s.LateUpdate",
                             "n.LateUpdate"}));
}

// The inactive object lets the hook be set before the first OnEnable. When the hook switches the
// object off, first gets its OnDisable on the spot and the activation stops there, so second has
// not even had its Awake and would get it at a later activation.
TEST_F(LifecycleTest, OnEnableThatDeactivatesItsObjectStopsTheRest) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  Recorder* first = Make(g, "first");
  Make(g, "second");
  first->onEnable = [g](Recorder&) { g->SetActive(false); };
  g->SetActive(true);
  // "second" never saw an OnEnable, so it must not see an OnDisable either.
  EXPECT_EQ(Take(), (Journal{"first.Awake", "first.OnEnable", "first.OnDisable"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Made before "good", so the throw comes earlier in the Update walk and the good.Update entry
  // shows that the walk went on.
  GameObject* bad = GameObject::Create("bad");
  bad->AddComponent<Thrower>();
  Make(GameObject::Create("good"), "good");
  Take();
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
    // Declared outside the block because the components still count through this pointer while the
    // world is being torn down.
    int destroyed = 0;
    {
      World world;
      EXPECT_EQ(World::Current(), &world);
      for (int i = 0; i < 10; ++i) GameObject::Create("o" + std::to_string(i))->AddComponent<Counter>(&destroyed);
      for (int f = 0; f < 3; ++f) world.Frame(1.0 / 60.0);
      // Three frames were run in this round. A clock carried over from the round before would show
      // 6 in the second.
      EXPECT_EQ(Time::frameCount(), 3) << "a new world starts its own clock";
    }
    // Nothing was destroyed by hand, so the ten calls come from the world's own teardown at the
    // end of the block.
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
  offObj->SetActive(false);
  // Set first so that the isPlaying check at the end shows the effect of Quit and not a value that
  // was false all along.
  Application::SetPlaying(true);
  world.SetFocus(false);
  world.SetFocus(false);  // no change, no event
  world.SetFocus(true);
  world.Quit();
  // Three entries for four calls: the world starts out focused, so the first SetFocus(false)
  // counts as a change and the repeated one does not.
  EXPECT_EQ(on->got, (std::vector<std::string>{"blur", "focus", "quit"}));
  EXPECT_TRUE(off->got.empty());
  EXPECT_FALSE(Application::isPlaying());
}

TEST_F(LifecycleTest, ComponentsOfADestroyedObjectReportItAtOnce) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  Recorder* p = Make(parent, "p");
  Recorder* c = Make(child, "c");
  Recorder* other = Make(GameObject::Create("other"), "other");
  GameObject::Destroy(parent);
  EXPECT_TRUE(p->IsDestroyed());
  EXPECT_TRUE(c->IsDestroyed()) << "the child goes with its parent";
  EXPECT_FALSE(other->IsDestroyed());
  // Destroying the whole object leaves its components to be found until they are freed. A
  // component destroyed by itself is different: GetComponent skips it from the call on, as the
  // next test shows.
  EXPECT_EQ(parent->GetComponent<Recorder>(), p) << "still found until the end of the frame";
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* g = GameObject::Create("g");
  Recorder* a = Make(g, "a");
  Make(g, "b");
  Step();
  Take();
  GameObject::Destroy(a);
  // a was added first and would be the first match, so getting b means that the destroyed one was
  // passed over.
  EXPECT_EQ(g->GetComponent<Recorder>()->label, "b") << "a destroyed component is no longer found";
  Step();
  // a takes no part in the phases of this frame. Its OnDisable and OnDestroy come at the end,
  // after the last LateUpdate.
  EXPECT_EQ(Take(), (Journal{"b.FixedUpdate", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(g->GetComponents<Recorder>().size(), 1u);
  Step();
  EXPECT_EQ(Take(), (Journal{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
  // A component destroyed before its Start never starts; when its object goes in the same frame
  // it goes with the object, in the object's component order.
  Recorder* c = Make(g, "c");
  GameObject::Destroy(c);
  GameObject::Destroy(g);
  Step();
  // c was destroyed first but goes after b, which stands before it in the object. Neither of them
  // gets a phase callback in this frame, and c has no Start.
  EXPECT_EQ(Take(), (Journal{"c.Awake", "c.OnEnable", "b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, SystemsRunAtTheirPlaceInTheFrame) {
  struct JournalSystem : WorldSystem {
    std::vector<std::string>* journal = nullptr;
    void FixedStep(float) override { journal->push_back("sys.FixedStep"); }
    void AfterUpdate() override { journal->push_back("sys.AfterUpdate"); }
    void LateFrame() override { journal->push_back("sys.LateFrame"); }
    void Render(float) override { journal->push_back("sys.Render"); }
  };
  // Nothing registers this local type beforehand: asking for the system is what creates it. The
  // journal must be set before the first Step, since the phases write through the pointer
  // unchecked.
  world.GetSystem<JournalSystem>().journal = &journal;
  Recorder* r = Make(GameObject::Create("g"), "r");
  struct Waiter {
    // The journal comes in as a parameter, so the pointer is kept in the coroutine's frame for as
    // long as the endless loop is suspended and resumed.
    static Routine Run(std::vector<std::string>* j) {
      for (;;) {
        co_await NextFrame();
        j->push_back("routine");
      }
    }
  };
  Step();
  // Started after one step, so r.Start is out of the way. The routine stops at its first NextFrame
  // and has its first entry in the step that is compared.
  r->StartCoroutine(Waiter::Run(&journal));
  Take();
  Step();
  // Routines resume between Update and AfterUpdate, and a system's FixedStep, LateFrame and Render
  // each come after the components' callbacks of that part of the frame.
  EXPECT_EQ(Take(), (Journal{"r.FixedUpdate", "sys.FixedStep", "r.Update", "routine", "sys.AfterUpdate", "r.LateUpdate",
                             "sys.LateFrame", "sys.Render"}));
}

// Callbacks that change the tree while the world walks it: every component still gets exactly
// one OnDisable per OnEnable, and one OnDestroy.
TEST_F(LifecycleTest, ComponentDestroyedBeforeActivationDoesNotHoldBackTheOthers) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  Make(g, "a");
  Recorder* b = Make(g, "b");
  Make(g, "c");
  // b has not been woken yet, so it goes without a single callback: no Awake at the activation and
  // no OnDestroy at the end of the frame.
  GameObject::Destroy(b);
  g->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"a.Start", "c.Start", "a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
                             "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, OnDisableThatReactivatesItsObjectStopsTheRest) {
  // The mirror of the case above: once the object is back on, the components not reached yet
  // are still enabled and must not get an OnDisable (they would run on without one OnEnable).
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  struct Reviver : Component {
    bool once = true;
    void OnDisable() override {
      // The exchange lets this work once. The first SetActive(false) is undone from inside the
      // walk; the second one goes through and reaches p and c.
      if (std::exchange(once, false)) gameObject().SetActive(true);
    }
  };
  // Added before p, so the object is already active again when the walk would come to p, and
  // neither p nor the child has an entry.
  parent->AddComponent<Reviver>();
  Make(parent, "p");
  Make(child, "c");
  Step();
  Take();
  parent->SetActive(false);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_TRUE(Take().empty());
  parent->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentWhoseOnDestroyDestroysItsObjectIsDestroyedOnce) {
  GameObject* g = GameObject::Create("g");
  Recorder* a = Make(g, "a");
  Make(g, "b");
  struct Taker : Recorder {
    using Recorder::Recorder;
    // Notes its own entry first and then destroys the object it sits on, while the world is
    // already clearing up at the end of the frame.
    void OnDestroy() override {
      Recorder::OnDestroy();
      GameObject::Destroy(&gameObject());
    }
  };
  Component* t = g->AddComponent<Taker>(&journal, "t");
  Step();
  Take();
  (void)a;
  GameObject::Destroy(t);
  Step();
  // The request made inside t.OnDestroy is still carried out in the same frame: a and b follow
  // directly, and t is not reported a second time although its object goes too.
  EXPECT_EQ(Take(),
            (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                     "t.OnDisable", "t.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ChildTakenOutOfADestroyedParentStillGoesAtFrameEnd) {
  // Destroy marks the whole subtree at once; a child moved elsewhere afterwards is still on its
  // way out and must leave no pointer behind in its new parent.
  GameObject* parent = GameObject::Create("parent");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("child");
  GameObject* loose = GameObject::Create("loose");
  child->transform().SetParent(&parent->transform());
  loose->transform().SetParent(&parent->transform());
  // Interpolated transforms are visited by the fixed step, so one that stayed on that list after
  // being freed would be touched in the second step below.
  loose->transform().SetInterpolate(true);
  Make(child, "c");
  Make(loose, "l");
  Step();
  Take();
  GameObject::Destroy(parent);
  child->transform().SetParent(&keeper->transform());
  loose->transform().SetParent(nullptr);
  Step();
  Step();  // a fixed step snapshots the interpolated transforms
  Journal j = Take();
  // Counted over two steps, so that a second OnDestroy in the later frame would show up as well.
  EXPECT_EQ(std::count(j.begin(), j.end(), "c.OnDestroy"), 1) << testing::PrintToString(j);
  EXPECT_EQ(std::count(j.begin(), j.end(), "l.OnDestroy"), 1) << testing::PrintToString(j);
  EXPECT_EQ(keeper->transform().childCount(), 0);
  // Only the keeper is left: moving a child away does not save it once its parent has been
  // destroyed.
  EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(WorldLifetime, ObjectMadeWhileTheWorldIsTornDownIsDestroyedToo) {
  struct Spawner : Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
      ++*destroyed;
      // Runs during the world's destructor, where creating objects still has to work. The name
      // check stops the chain: "late" is destroyed without making another, which gives 1 + 1 = 2.
      if (gameObject().name() == "first") GameObject::Create("late")->AddComponent<Spawner>()->destroyed = destroyed;
    }
  };
  int destroyed = 0;
  {
    World world;
    GameObject::Create("first")->AddComponent<Spawner>()->destroyed = &destroyed;
    world.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(destroyed, 2) << "every Awake gets its OnDestroy";
}

namespace {
// Components that take part in some phases only: the world walks a phase's components alone,
// chosen by what their type overrides, also through a base class that overrides it for them.
struct OnlyFixed : Component {
  explicit OnlyFixed(std::vector<std::string>* j) : journal(j) {}
  std::vector<std::string>* journal;
  void FixedUpdate() override { journal->push_back("fixed.FixedUpdate"); }
};
struct LateBase : Component {
  explicit LateBase(std::vector<std::string>* j) : journal(j) {}
  std::vector<std::string>* journal;
  void LateUpdate() override { journal->push_back(Label() + ".LateUpdate"); }
  virtual std::string Label() const { return "base"; }
};
// Does not override LateUpdate itself but inherits the override from its base. The label in the
// journal shows that the call arrived through the derived object.
struct LateDerived : LateBase {
  using LateBase::LateBase;
  std::string Label() const override { return "derived"; }
};
// Overrides no callback, so it must neither leave an entry nor disturb the order of its
// neighbours.
struct Silent : Component {};
}  // namespace

TEST_F(LifecycleTest, EachPhaseReachesTheComponentsThatOverrideIt) {
  GameObject* g = GameObject::Create("g");
  Make(g, "a");
  g->AddComponent<Silent>();
  g->AddComponent<OnlyFixed>(&journal);
  g->AddComponent<LateDerived>(&journal);
  Make(g, "b");
  Step();
  Take();
  // The step before this one contained the Starts and was dropped, so this is a plain frame.
  // Within each phase the components keep the order in which they were added.
  Step();
  EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "fixed.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                             "a.LateUpdate", "derived.LateUpdate", "b.LateUpdate"}));
  // Taken out of the middle of a phase list, the others keep their order.
  GameObject::Destroy(g->GetComponent<OnlyFixed>());
  GameObject::Destroy(g->GetComponent<LateDerived>());
  // This step carries out the two removals at its end. The comparison is made on the one after it,
  // where the lists are already shorter.
  Step();
  Take();
  Step();
  EXPECT_EQ(Take(),
            (Journal{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}
