// Every kind of callback the engine makes goes through the one guarded broadcast: whatever a
// callback throws (a std::exception or anything else) is logged with who threw and in what, the
// frame goes on, and the next listener still hears. One table holds every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/DelayScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Throws `Fail()` from the callback named `failIn`; notes every callback it gets.
[[noreturn]] void Fail(bool standard) {
  // The message "boom" ends up in the expected log line, so the two must be changed together.
  if (standard) throw std::runtime_error("boom");
  throw 7;  // not a std::exception: must not escape the frame either
}

// TypeName hands back the label, so the log blames "Faulty on 'target'" and two listeners of the
// same type can be told apart.
struct Listener : Component {
  Listener(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  std::string TypeName() const override { return label; }
  Journal* journal;
  std::string label;
  std::string failIn;  // the callback that throws; empty: none
  bool standard = true;
  // The entry is written before the throw, so a failing call is on record too. The callbacks below
  // all pass a non-empty name, which is why an empty failIn can stand for no failure.
  void Hear(const std::string& what) {
    journal->push_back(label + "." + what);
    if (what == failIn) Fail(standard);
  }
  void Awake() override { Hear("Awake"); }
  void OnEnable() override { Hear("OnEnable"); }
  void Start() override { Hear("Start"); }
  void FixedUpdate() override { Hear("FixedUpdate"); }
  void Update() override { Hear("Update"); }
  void LateUpdate() override { Hear("LateUpdate"); }
  void OnDisable() override { Hear("OnDisable"); }
  void OnDestroy() override { Hear("OnDestroy"); }
  void OnApplicationQuit() override { Hear("OnApplicationQuit"); }
  void OnApplicationFocus(bool) override { Hear("OnApplicationFocus"); }
  void OnApplicationPause(bool) override { Hear("OnApplicationPause"); }
  void OnTriggerEnter(Collider&) override { Hear("OnTriggerEnter"); }
  void OnBecameVisible() override { Hear("OnBecameVisible"); }
  void OnBecameInvisible() override { Hear("OnBecameInvisible"); }
  // The prefixed text is both the name to fail in and the place the log is expected to name: an
  // event "Step" becomes "animation event Step".
  void OnAnimationEvent(std::string_view name) override { Hear("animation event " + std::string(name)); }
};

// The object "target" holds the faulty listener first and a witness after it.
struct Scene {
  Journal journal;  // outlives the world, which still reports OnDestroy
  AnimationLibrary lib;
  World world;
  GameObject* target = nullptr;
  Listener* faulty = nullptr;
  Listener* witness = nullptr;

  // One fixed step of time per frame, so a single frame reaches FixedUpdate as well as Update and
  // LateUpdate.
  void Frame() { world.Frame(Time::fixedDeltaTime()); }
  // On an active object AddComponent runs Awake and OnEnable before failIn is set, so a failure in
  // those two can be armed this way only while the object is inactive. The faulty listener goes in
  // first, so that the witness comes after the failure.
  void AddListeners(const std::string& failIn, bool standard) {
    faulty = target->AddComponent<Listener>(&journal, "Faulty");
    faulty->failIn = failIn;
    faulty->standard = standard;
    witness = target->AddComponent<Listener>(&journal, "Witness");
  }
};

// One row of the table: arrange builds the scene and arms the failure, act sets off the event, and
// the strings tell what the log and the journal must show afterwards. Empty `who` and `heard`
// stand for the common case, a callback of the faulty listener itself.
struct Case {
  const char* name;
  // GoogleTest finds this by argument lookup and prints the row's name in place of the raw bytes
  // of the struct.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
  std::string what;   // the callback, as the log line names it
  std::string who;    // who the log line blames; empty: "Faulty on 'target'"
  std::string heard;  // what must still be heard after the failure; empty: the witness's `what`
  // Builds what the event needs; `failIn`/`standard` arm the faulty listener, or a faulty
  // routine, tween, delay or button made here.
  std::function<void(Scene&, bool standard)> arrange;
  std::function<void(Scene&)> act;
};

// The function hides the type of the same name inside this namespace, so the template argument has
// to be written as engine::Camera. A far plane at 100 keeps a box at z = 10 within range.
GameObject* Camera(Scene& s) {
  GameObject* g = s.world.Create("Camera");
  g->AddComponent<engine::Camera>()->farClipPlane = 100.0f;
  return g;
}

// The wait comes first so that the throw happens when a frame resumes the routine, and not while
// arrange is still starting it.
Routine Throwing(bool standard) {
  co_await NextFrame();
  Fail(standard);
}

// The witness for the routine cases: its entry shows that a second routine was resumed although
// the other one failed.
Routine Noting(Journal* j) {
  co_await NextFrame();
  j->push_back("other routine resumed");
}

// The condition is taken by value, so it lives in the coroutine's own frame for as long as the
// wait lasts. A reference to the caller's temporary would dangle after the first suspension.
Routine WaitingOn(std::function<bool()> condition) { co_await WaitUntil(std::move(condition)); }

// The table is a local static, built on the first call and shared afterwards. The helper lambdas
// above it return the arrange functions; rows that need more than two listeners call `arm`
// themselves and then add to the scene.
const std::vector<Case>& Cases() {
  auto arm = [](const char* what) {
    // Captures the bare pointer, which stays valid because the names passed in are string
    // literals.
    return [what](Scene& s, bool standard) {
      s.target = s.world.Create("target");
      s.AddListeners(what, standard);
    };
  };
  auto armInactive = [](const char* what) {
    return [what](Scene& s, bool standard) {
      s.target = s.world.Create("target");
      // Switched off before the listeners are added, which holds back Awake and OnEnable until act
      // turns the object on. By then failIn is set and the failure can happen inside act.
      s.target->SetActive(false);
      s.AddListeners(what, standard);
    };
  };
  auto frame = [](Scene& s) { s.Frame(); };
  static const std::vector<Case> cases = {
      {"Awake", "Awake", "", "", armInactive("Awake"), [](Scene& s) { s.target->SetActive(true); }},
      {"OnEnable", "OnEnable", "", "", armInactive("OnEnable"), [](Scene& s) { s.target->SetActive(true); }},
      {"Start", "Start", "", "", arm("Start"), frame},
      {"FixedUpdate", "FixedUpdate", "", "", arm("FixedUpdate"), frame},
      {"Update", "Update", "", "", arm("Update"), frame},
      {"LateUpdate", "LateUpdate", "", "", arm("LateUpdate"), frame},
      {"OnDisable", "OnDisable", "", "", arm("OnDisable"), [](Scene& s) { s.target->SetActive(false); }},
      {"OnDestroy", "OnDestroy", "", "", arm("OnDestroy"),
       [](Scene& s) {
         // Destroy only marks the object; OnDestroy is called at the end of the frame that
         // follows, so the row needs that frame to see the failure.
         GameObject::Destroy(s.target);
         s.Frame();
       }},
      {"OnApplicationQuit", "OnApplicationQuit", "", "", arm("OnApplicationQuit"), [](Scene& s) { s.world.Quit(); }},
      {"OnApplicationFocus", "OnApplicationFocus", "", "", arm("OnApplicationFocus"),
       [](Scene& s) { s.world.SetFocus(false); }},
      {"OnApplicationPause", "OnApplicationPause", "", "", arm("OnApplicationPause"),
       [](Scene& s) { s.world.SetPause(true); }},
      {"OnTriggerEnter", "OnTriggerEnter", "", "",
       [arm](Scene& s, bool standard) {
         arm("OnTriggerEnter")(s, standard);
         auto* box = s.target->AddComponent<BoxCollider>();
         box->SetIsTrigger(true);
         GameObject* runner = s.world.Create("runner");
         // The runner spends one frame at z = -3, away from the target, before it is moved to the
         // origin. The overlap is therefore new in the frame that act runs, which is what an enter
         // event needs.
         runner->transform().SetPosition({0, 0, -3});
         runner->AddComponent<Rigidbody>()->SetIsKinematic(true);
         runner->AddComponent<BoxCollider>();
         s.Frame();
         runner->transform().SetPosition({0, 0, 0});
       },
       frame},
      {"OnBecameVisible", "OnBecameVisible", "", "",
       [arm](Scene& s, bool standard) {
         Camera(s);
         arm("OnBecameVisible")(s, standard);
         // Ten units in front of the camera. No frame is run here, so the first time the renderer
         // can be found visible is inside act.
         s.target->transform().SetPosition({0, 0, 10});
         s.target->AddComponent<MeshRenderer>(MeshFactory::Box(), nullptr);
       },
       frame},
      {"OnBecameInvisible", "OnBecameInvisible", "", "",
       [arm](Scene& s, bool standard) {
         Camera(s);
         arm("OnBecameInvisible")(s, standard);
         s.target->transform().SetPosition({0, 0, 10});
         s.target->AddComponent<MeshRenderer>(MeshFactory::Box(), nullptr);
         // The box has to be seen once before it can go out of sight: this frame shows it at z =
         // 10, and the move to z = -10 puts it behind the camera for the frame in act.
         s.Frame();
         s.target->transform().SetPosition({0, 0, -10});
       },
       frame},
      {"OnAnimationEvent", "animation event Step", "", "",
       [arm](Scene& s, bool standard) {
         arm("animation event Step")(s, standard);
         // The clip goes into the library before the controller is read, because the controller's
         // state refers to it by the name "Run".
         s.lib.AddClip(std::make_shared<AnimationClip>(AnimationClip::FromJson(
             R"({"name": "Run", "length": 0.1, "loop": true, "curves": [],
                 "events": [{"time": 0.01, "name": "Step"}]})",
             "clip")));
         auto* animator = s.target->AddComponent<Animator>();
         animator->SetController(AnimatorController::FromJson(
             R"({"name": "C", "layers": [{"defaultState": "Run", "states": [{"name": "Run", "clip": "Run"}]}]})",
             "controller", s.lib));
       },
       [](Scene& s) {
         // Several frames, to give playback time to pass the event at 0.01 s. The clip loops, so
         // the event may come more than once; the test looks for at least one entry.
         for (int i = 0; i < 3; ++i) s.Frame();
       }},
      {"a routine", "a routine", "", "other routine resumed",
       [arm](Scene& s, bool standard) {
         arm("")(s, standard);
         // With nothing armed by name, the failure comes from the routine. It runs on the faulty
         // listener, so the log still blames "Faulty on 'target'" and the row leaves `who` empty.
         s.faulty->StartCoroutine(Throwing(standard));
         s.witness->StartCoroutine(Noting(&s.journal));
       },
       frame},
      {"a routine's wait condition", "a routine's wait condition", "", "other routine resumed",
       [arm](Scene& s, bool standard) {
         arm("")(s, standard);
         // The return type is spelled out because the body has no return statement: it would be
         // deduced as void, which does not convert to a function returning bool.
         s.faulty->StartCoroutine(WaitingOn([standard]() -> bool { Fail(standard); }));
         s.witness->StartCoroutine(Noting(&s.journal));
       },
       frame},
      {"a tween's completion callback", "its completion callback", "tween faulty on 'target'", "other tween completed",
       [arm](Scene& s, bool standard) {
         arm("")(s, standard);
         TweenArgs bad;
         // The id is what the log line shows: "tween faulty on 'target'". The tween is blamed
         // here, not the listener.
         bad.id = "faulty";
         bad.time = 0.0f;
         bad.onComplete = TweenCallback([standard] { Fail(standard); });
         Tween::MoveTo(*s.target, {1, 0, 0}, bad);
         TweenArgs good;
         good.time = 0.0f;
         good.onComplete = TweenCallback([&s] { s.journal.push_back("other tween completed"); });
         Tween::ScaleTo(*s.target, {2, 2, 2}, good);
       },
       [](Scene& s) {
         // The journal is looked at after both frames, so it does not matter which of them
         // completes the tweens.
         s.Frame();
         s.Frame();
       }},
      {"a tween's property", "its target", "tween faulty on 'target'", "other tween completed",
       [arm](Scene& s, bool standard) {
         arm("")(s, standard);
         TweenArgs bad;
         bad.id = "faulty";
         // Unlike the zero-length tween beside it, this one has a second to run. It cannot just
         // have finished within two short frames, so the IsRunning check in act shows that the
         // throw ended it.
         bad.time = 1.0f;
         // Reading the property works and writing it throws, so the failure comes when the tween
         // applies a value to its target.
         Tween::Start(*s.target,
                      TweenTargets::Vector3Property([] { return Vector3::zero(); },
                                                    [standard](Vector3) { Fail(standard); }, Vector3::one()),
                      bad);
         TweenArgs good;
         good.time = 0.0f;
         good.onComplete = TweenCallback([&s] { s.journal.push_back("other tween completed"); });
         Tween::ScaleTo(*s.target, {2, 2, 2}, good);
       },
       [](Scene& s) {
         s.Frame();
         s.Frame();
         EXPECT_FALSE(Tween::IsRunning("faulty")) << "a tween whose target threw is over";
       }},
      {"a mesh source", "its mesh source", "MeshRenderer on 'target'", "other mesh made",
       [arm](Scene& s, bool standard) {
         arm("")(s, standard);
         s.target->AddComponent<MeshRenderer>(nullptr, nullptr)->SetMeshSource([standard]() -> std::shared_ptr<Mesh> {
           Fail(standard);
         });
         // The second source sits on another object, so its entry shows that the draw list went on
         // to the next renderer.
         s.world.Create("other")->AddComponent<MeshRenderer>(nullptr, nullptr)->SetMeshSource([&s] {
           s.journal.push_back("other mesh made");
           return MeshFactory::Box();
         });
       },
       [](Scene& s) { s.world.GetSystem<RenderSystem>().BuildDrawList(0.0f); }},
      {"a delayed action", "", "a delayed action", "other delay ran",
       [arm](Scene& s, bool standard) {
         arm("")(s, standard);
         // Nobody owns this action, so the expected line has no object and no place: "a delayed
         // action threw: boom".
         DelayScheduler::Main().Delay(0, {}, [standard] { Fail(standard); });
         DelayScheduler::Main().Delay(0, {}, [&s] { s.journal.push_back("other delay ran"); });
       },
       frame},
      {"a button's click", "OnPointerClick", "Button on 'target'", "Witness.LateUpdate",
       [](Scene& s, bool standard) {
         Screen::Set(1080, 1920);
         GameObject* c = s.world.Create("Canvas");
         c->AddComponent<RectTransform>();
         c->AddComponent<Canvas>();
         s.target = s.world.Create("target");
         s.target->transform().SetParent(&c->transform(), false);
         auto* rt = s.target->AddComponent<RectTransform>();
         rt->SetAnchors({0, 0}, {0, 0});
         // 540, 960 is half of the 1080 by 1920 screen, and the pointer goes down and up at the
         // same point, on the button.
         rt->SetAnchoredPosition({540, 960});
         rt->SetSizeDelta({400, 200});
         s.target->AddComponent<Image>();
         s.target->AddComponent<Button>()->onClick.AddListener([standard] { Fail(standard); });
         s.AddListeners("", standard);
         // The press is handled in a frame of its own. The release is queued here but first seen
         // by the frame in act, so the click, and with it the throw, falls inside act.
         Input::BeginFrame();
         Input::PointerDown(0, {540, 960});
         s.Frame();
         Input::BeginFrame();
         Input::PointerUp(0, {540, 960});
       },
       [](Scene& s) {
         s.journal.clear();
         s.Frame();
         // The frame went on past the interface: the next one runs everyone again.
         s.Frame();
       }},
  };
  return cases;
}

// One test parameter: a row of the table together with the kind of exception to throw. It holds
// its own copy of the row.
struct Failure {
  Case c;
  bool standard;
  friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.c.name << (f.standard ? "" : " (non-standard)"); }
};

class EveryCallbackKind : public ::testing::TestWithParam<Failure> {};

// Runs one row: arrange, forget what was heard so far, act, then check the log line, the surviving
// listener and one more frame.
TEST_P(EveryCallbackKind, ThrowingIsLoggedAndTheOthersStillHear) {
  const Case& c = GetParam().c;
  const bool standard = GetParam().standard;
  LogCapture log;
  Scene s;
  c.arrange(s, standard);
  // Adding the listeners and any frames run by arrange leave entries behind. They must go, or an
  // old entry could pass for one heard after the failure.
  s.journal.clear();
  ASSERT_NO_THROW(c.act(s)) << "a callback's failure escaped the frame";
  const std::string who = c.who.empty() ? "Faulty on 'target'" : c.who;
  const std::string where = c.what.empty() ? "" : " in " + c.what;
  // For the Update row this gives "Faulty on 'target' threw in Update: boom", or "Faulty on
  // 'target' threw a non-standard exception in Update" when the thrown value carries no message.
  const std::string line =
      standard ? who + " threw" + where + ": boom" : who + " threw a non-standard exception" + where;
  EXPECT_TRUE(log.Contains(line)) << "expected: " << line << "\nlogged:\n" << log.Text();
  const std::string heard = c.heard.empty() ? "Witness." + c.what : c.heard;
  EXPECT_NE(std::find(s.journal.begin(), s.journal.end(), heard), s.journal.end())
      << heard << " not heard; journal: " << ::testing::PrintToString(s.journal);
  // A listener armed for a frame callback such as Update throws again here, so this also covers a
  // failure that repeats.
  ASSERT_NO_THROW(s.Frame()) << "the world runs on";
}

std::vector<Failure> AllFailures() {
  std::vector<Failure> out;
  for (const Case& c : Cases())
    for (bool standard : {true, false}) out.push_back({c, standard});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Broadcast, EveryCallbackKind, ::testing::ValuesIn(AllFailures()),
                         [](const ::testing::TestParamInfo<Failure>& info) {
                           std::string n;
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so spaces and apostrophes are dropped: "a routine" becomes
                           // "aroutineStandard". The cast matters because isalnum is undefined for
                           // negative char values.
                           for (char ch : std::string(info.param.c.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                           return n + (info.param.standard ? "Standard" : "NonStandard");
                         });

// An application event whose handler adds components to its own object: the walk must not
// read the list the handler grew (it was a heap use-after-free).
struct Grower : Component {
  int* calls;
  explicit Grower(int* c) : calls(c) {}
  void Grow() {
    ++*calls;
    // Sixteen additions against the three components the object has at that point, so the list
    // grows a good deal while the world is still in the middle of its event.
    for (int i = 0; i < 16; ++i) gameObject().AddComponent<Component>();
  }
  void OnApplicationQuit() override { Grow(); }
  void OnApplicationFocus(bool) override { Grow(); }
  void OnApplicationPause(bool) override { Grow(); }
};

TEST(ApplicationEvents, AHandlerThatAddsComponentsToItsObjectIsSafeAndCalledOnce) {
  struct Event {
    const char* name;
    std::function<void(World&)> send;
  };
  const Event events[] = {
      {"OnApplicationQuit", [](World& w) { w.Quit(); }},
      {"OnApplicationFocus", [](World& w) { w.SetFocus(false); }},
      {"OnApplicationPause", [](World& w) { w.SetPause(true); }},
  };
  for (const Event& e : events) {
    SCOPED_TRACE(e.name);
    Journal journal;
    World world;
    int calls = 0;
    GameObject* g = world.Create("grower");
    g->AddComponent<Grower>(&calls);
    // A listener after the grower: the walk goes on past the handler that grew the list.
    g->AddComponent<Listener>(&journal, "After");
    // Drops the Awake and OnEnable that the listener noted when it was added, leaving the event as
    // the one expected entry.
    journal.clear();
    e.send(world);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(journal, Journal{std::string("After.") + e.name});
    // Three before the event: the two added above and the one the object came with.
    EXPECT_EQ(g->components().size(), 3u + 16u) << "what the handler added stays, and hears from the next event on";
  }
}

TEST(ApplicationEvents, AnObjectDeactivatedByAnEarlierHandlerHearsNoMore) {
  Journal journal;
  World world;
  GameObject* g = world.Create("target");
  g->AddComponent<Listener>(&journal, "First");
  g->AddComponent<Listener>(&journal, "Second");
  struct Hider : Component {
    // Switching the object off from inside the event sends the OnDisable calls at once, before the
    // walk returns to the pause event.
    void OnApplicationPause(bool) override { gameObject().SetActive(false); }
  };
  // The hider sits between the two listeners.
  g->AddComponent<Hider>();
  g->AddComponent<Listener>(&journal, "Third");
  journal.clear();
  world.SetPause(true);
  // Third is enabled, so it gets its OnDisable, but by the time its turn for the pause event comes
  // the object is inactive and it is passed over.
  EXPECT_EQ(journal, (Journal{"First.OnApplicationPause", "Second.OnApplicationPause", "First.OnDisable",
                              "Second.OnDisable", "Third.OnDisable"}));
}

}  // namespace
