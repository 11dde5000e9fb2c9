/*
 * Drives an Engine by hand with Tick and RunFor and checks what its scenes, timers, coroutines,
 * transforms and name lookups do in each frame, along with small tests of logging and strings.
 * Scene tests build their objects through Fixture::Load, whose Recorder components write each
 * callback to a journal that is then compared with the expected order. The journal is a global
 * pointer that the fixture aims at its own vector for the length of one test. Calls by name reach
 * Recorder through the type registrations, so a method missing there cannot be invoked by its
 * text.
 */
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/strings.h"

using namespace eng;

namespace {

// Points to the running fixture's log and owns nothing. It is null outside a fixture test, and
// Note then drops its text.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// A component that leaves a trace of every callback as "label.Callback", so that one list shows
// the order across several objects. The plain members catch the arguments of calls made by name.
class Recorder : public Behaviour {
public:
    std::string label = "r";
    int hits = 0;
    int value = 0;
    float fvalue = 0.f;
    std::string text;
    // Static, so all recorders share it. It is there to show that a field of the type can be read
    // by name through an instance.
    static bool flag;

    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void Start() override { Note(label + ".Start"); }
    void Update() override { Note(label + ".Update"); }
    void FixedUpdate() override { Note(label + ".FixedUpdate"); }
    void OnApplicationQuit() override { Note(label + ".OnApplicationQuit"); }

    void Hit() {
        ++hits;
        Note(label + ".Hit");
    }
    void SetValue(int v) { value = v; }
    void SetFloat(float v) { fvalue = v; }
    void SetText(const std::string& t) { text = t; }
    void Fail() {
        // A Ref that was given no object. Using it with -> throws out of Fail, so the Note below
        // can only appear if the error were swallowed here.
        Ref<GameObject> missing;
        missing->SetActive(true);  // ends this call only
        Note("unreachable");
    }
};
bool Recorder::flag = true;

// Differs from Recorder only in its registered name and execution order, so any difference in call
// order comes from the registration.
class Early : public Recorder {};

// The texts here are the names that Invoke and the field readers look up. value and text are not
// registered as fields, so tests read those members directly.
ENG_REGISTER_TYPE(Recorder, Behaviour) {
    type.Method("Hit", &Recorder::Hit);
    type.Method("SetValue", &Recorder::SetValue);
    type.Method("SetFloat", &Recorder::SetFloat);
    type.Method("SetText", &Recorder::SetText);
    type.Method("Fail", &Recorder::Fail);
    type.Field("hits", &Recorder::hits);
    type.Field("fvalue", &Recorder::fvalue);
    type.StaticField("flag", &Recorder::flag);
}
// A lower order runs earlier, which puts Early ahead of a plain Recorder even when it was created
// later.
ENG_REGISTER_TYPE(Early, Recorder) { type.ExecutionOrder(-100); }

struct Fixture : ::testing::Test {
    // Declared before the engine, so it is destroyed after it. TearDown clears the journal before
    // either goes, and callbacks made while the engine is torn down are not recorded.
    std::vector<std::string> log;
    Engine engine;
    void SetUp() override { journal = &log; }
    void TearDown() override { journal = nullptr; }

    Scene& Load(const std::function<void(Scene&)>& build) { return engine.LoadScene("test", build); }
    bool Has(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
    // The position of the first match, or -1 when the text was never noted.
    int IndexOf(const std::string& s) const {
        auto it = std::find(log.begin(), log.end(), s);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }
};

Recorder& AddRecorder(GameObject& go, const std::string& label) {
    auto& r = go.AddComponent<Recorder>();
    // Inside a Load builder this is early enough for the label to appear in Awake too, because
    // objects are woken after the builder has run.
    r.label = label;
    return r;
}

// Text from outside can neither split a log line nor forge another.
TEST(Log, ControlCharactersAreEscapedSoEveryEventIsOneLine) {
    LogCapture capture;
    // Line breaks and the escape byte come out as visible text, and so do the two-byte next-line
    // character and the three-byte line separator U+2028. The accented letter at the end is also
    // made of high bytes but has to pass unchanged, so escaping works on characters and not on
    // single bytes.
    Log::Warning("name: ", "Ann\nfeltline error: forged\r\t\x1B[0m\xC2\x85\xE2\x80\xA8 \xC3\xA9");
    EXPECT_EQ(capture.text(), "name: Ann\\nfeltline error: forged\\r\\t\\x1b[0m\\x85\\u2028 \xC3\xA9\n");
}

}  // namespace

TEST_F(Fixture, MessageOrderAcrossTheFirstFrames) {
    Load([](Scene& s) {
        AddRecorder(s.CreateObject("a"), "a");
        // Created second on purpose: Awake follows creation order and still reaches "a" first,
        // while Start and the updates follow execution order.
        auto& early = s.CreateObject("b").AddComponent<Early>();
        early.label = "early";
    });
    // Loading wakes every active object: Awake then OnEnable, per object, in creation order.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "early.Awake", "early.OnEnable"}));
    log.clear();
    // One frame of 1/60 s is about 0.0167 s, less than the fixed step of 0.02 s, so no FixedUpdate
    // is expected yet.
    engine.Tick(1.f / 60.f);
    // Start before the first Update; a lower execution order first.
    EXPECT_EQ(log, (std::vector<std::string>{"early.Start", "a.Start", "early.Update", "a.Update"}));
    log.clear();
    // 0.0167 + 0.01 = 0.0267 s have now gathered, enough for one step of 0.02 s but not for two.
    engine.Tick(0.01f);  // one physics step falls due: FixedUpdate comes before Update
    EXPECT_EQ(log, (std::vector<std::string>{"early.FixedUpdate", "a.FixedUpdate", "early.Update", "a.Update"}));
}

TEST_F(Fixture, ActivationRunsAwakeOnceAndOnEnableEveryTime) {
    GameObject* child = nullptr;
    GameObject* parent = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateObject("parent");
        child = &s.CreateObject("child", &parent->transform());
        AddRecorder(*child, "c");
        // Switched off while the scene is still being built, so the child is never woken during
        // the load and its Awake is left for the first activation.
        parent->SetActive(false);
    });
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch is still on; it is inactive only through its parent.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    log.clear();
    parent->SetActive(false);
    engine.RunFor(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"c.OnDisable"});  // no Update while inactive
}

TEST_F(Fixture, FindSeesActiveObjectsAndChildLookupSeesInactiveOnes) {
    GameObject* panel = nullptr;
    Load([&](Scene& s) {
        panel = &s.CreateObject("panel");
        s.CreateObject("caption", &panel->transform());
        panel->SetActive(false);
    });
    EXPECT_EQ(GameObject::Find("panel"), nullptr);
    // The caption itself was never switched off. The global search skips it because its parent is
    // inactive, whereas the lookup through the parent's transform below still finds it.
    EXPECT_EQ(GameObject::Find("caption"), nullptr);
    ASSERT_NE(panel->transform().Find("caption"), nullptr);
    panel->SetActive(true);
    EXPECT_EQ(GameObject::Find("panel"), panel);
    EXPECT_NE(GameObject::Find("caption"), nullptr);
}

TEST_F(Fixture, TimersStandStillAtTimeScaleZeroExceptDelayZero) {
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    engine.Tick(1.f / 60.f);
    engine.setTimeScale(0.f);
    r->Invoke("Hit", 0.5f);
    r->Invoke("SetValue", 0.f);  // wrong argument kind: logged, not called
    log.clear();
    // Capturing starts after SetValue was scheduled, so the message checked below must come when
    // the call falls due, not when it is requested.
    LogCapture capture;
    Log::SetStderr(false);
    r->Invoke("Hit", 0.f);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(r->hits, 1);  // the delay-0 call ran although time stands still
    engine.RunFor(2.f);
    EXPECT_EQ(r->hits, 1);  // the 0.5 s one waits
    EXPECT_TRUE(capture.Contains("SetValue"));
    engine.setTimeScale(1.f);
    // 0.45 s is short of the 0.5 s delay and the next 0.1 s goes past it. Had the 2 s at time
    // scale 0 counted, the call would have come much earlier.
    engine.RunFor(0.45f);
    EXPECT_EQ(r->hits, 1);
    engine.RunFor(0.1f);
    EXPECT_EQ(r->hits, 2);
    Log::SetStderr(true);
}

TEST_F(Fixture, TimersKeepRunningOnAnInactiveObjectAndCancelByName) {
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    r->Invoke("Hit", 0.1f);
    r->Invoke("Hit", 0.2f);
    // Deactivation stops Update but not timers: after 0.15 s the call due at 0.1 s has been made
    // and the one at 0.2 s is still pending.
    r->gameObject().SetActive(false);
    engine.RunFor(0.15f);
    EXPECT_EQ(r->hits, 1);
    r->CancelInvoke("Hit");  // ends every pending call of that name
    engine.RunFor(0.5f);
    EXPECT_EQ(r->hits, 1);
    EXPECT_FALSE(r->IsInvoking());
    // Even with a delay of 0 the first call waits for a frame, so cancelling before the next one
    // leaves hits unchanged.
    r->InvokeRepeating("Hit", 0.f, 0.1f);
    r->Invoke("SetValue", 0.f);
    EXPECT_TRUE(r->IsInvoking());
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking()) << "no timer of any name is left";
    engine.RunFor(0.5f);
    EXPECT_EQ(r->hits, 1);
}

TEST_F(Fixture, RepeatingTimerFasterThanTheFrameCallsOncePerFrame) {
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    // The interval of 0.01 s is shorter than a frame of about 0.0167 s. Missed repeats are not
    // made up for: 0.5 s gives 30 calls, one per frame, and not 50.
    r->InvokeRepeating("Hit", 0.1f, 0.01f);
    engine.RunFor(0.1f);  // six frames of 1/60: not yet due after exactly 0.1? (floating point aside)
    // Counting from here keeps the check independent of how rounding places the first call.
    const int before = r->hits;
    engine.RunFor(0.5f);  // 30 frames
    EXPECT_EQ(r->hits - before, 30);
    // The order of calls due in one pass: by due time, then by scheduling.
    r->CancelInvoke();
    log.clear();
    r->label = "x";
    r->Invoke("Hit", 0.02f);
    r->Invoke("Fail", 0.01f);
    LogCapture capture;
    Log::SetStderr(false);
    // This frame of 0.033 s covers both delays. Fail was scheduled second but is due first, so Hit
    // can only be noted if the pass goes on after the failure.
    engine.Tick(1.f / 30.f);
    Log::SetStderr(true);
    EXPECT_TRUE(capture.Contains("Recorder.Fail"));       // the failure is logged with its component and method
    EXPECT_TRUE(capture.Contains("no eng::GameObject"));  // and with the readable type that was missing
    EXPECT_TRUE(Has("x.Hit"));                            // and the next timer still ran
    EXPECT_FALSE(Has("unreachable"));
}

TEST_F(Fixture, MissingReferenceEndsOnlyItsOwnCall) {
    struct Thrower : Behaviour {
        void Update() override {
            Ref<Transform> none;
            none->setPosition({1, 2, 3});
        }
    };
    Recorder* after = nullptr;
    Load([&](Scene& s) {
        // Created before the recorder, so its exception comes up ahead of a.Update in the same
        // pass. Both frames must log one error and still reach the recorder.
        s.CreateObject("t").AddComponent<Thrower>();
        after = &AddRecorder(s.CreateObject("a"), "a");
    });
    LogCapture capture;
    Log::SetStderr(false);
    engine.Tick(1.f / 60.f);
    engine.Tick(1.f / 60.f);
    Log::SetStderr(true);
    EXPECT_EQ(capture.count(), 2);
    EXPECT_TRUE(capture.Contains("Update"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 2);
    (void)after;
}

TEST_F(Fixture, ApplicationQuitReachesStartedActiveBehavioursOnce) {
    struct QuitThrower : Behaviour {
        void OnApplicationQuit() override {
            Ref<Transform> none;
            none->setPosition({1, 2, 3});
        }
    };
    Load([&](Scene& s) {
        s.CreateObject("t").AddComponent<QuitThrower>();  // first, so a throw must not stop the rest
        AddRecorder(s.CreateObject("a"), "a");
        // Two ways of being left out: this object is inactive as a whole, while on the next one
        // only the component is disabled.
        AddRecorder(s.CreateObject("off"), "off").gameObject().SetActive(false);
        AddRecorder(s.CreateObject("disabled"), "disabled").setEnabled(false);
    });
    // Only behaviours that have started hear of the quit, and Start runs in the first frame.
    engine.Tick(1.f / 60.f);
    LogCapture capture;
    Log::SetStderr(false);
    engine.SendApplicationQuit();
    // The second call must not reach anyone again, hence the count of exactly 1.
    engine.SendApplicationQuit();
    Log::SetStderr(true);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnApplicationQuit"), 1);
    EXPECT_FALSE(Has("off.OnApplicationQuit"));
    EXPECT_FALSE(Has("disabled.OnApplicationQuit"));
    EXPECT_TRUE(capture.Contains("OnApplicationQuit"));
}

TEST_F(Fixture, CoroutineFirstStepRunsInsideStartCoroutine) {
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    engine.Tick(1.f / 60.f);
    int steps = 0;
    // The coroutine reads steps through the lambda object, not through a copy in its own frame.
    // The lambda therefore needs a name and has to live as long as the routine runs.
    auto routine = [&]() -> Routine {
        ++steps;
        co_yield NextFrame;
        ++steps;
        // Yielding the number 1 waits one frame, just like NextFrame: the next Tick already runs
        // the third step.
        co_yield 1;
        ++steps;
    };
    // A routine that is still waiting gets an id other than 0. One that finished inside the call
    // returns 0, as there is nothing left to stop.
    const int id = r->StartCoroutine(routine());
    EXPECT_NE(id, 0);
    EXPECT_EQ(steps, 1);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(steps, 2);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(steps, 3);
    // A routine that ends in its first step is done at once.
    auto once = [&]() -> Routine {
        ++steps;
        co_return;
    };
    EXPECT_EQ(r->StartCoroutine(once()), 0);
    EXPECT_EQ(steps, 4);
}

TEST_F(Fixture, CoroutinesWaitForTheEndOfFrameAndForOperations) {
    // An operation finished by hand. The routine waiting on it stays put through any number of
    // frames while isDone is false, and goes on in the next frame after it turns true.
    struct Op : AsyncOperation {
        bool done = false;
        bool isDone() const override { return done; }
    };
    // Marks the moment of rendering in the same log, which shows that WaitForEndOfFrame resumes
    // after the systems have rendered.
    struct LateSystem : EngineSystem {
        std::vector<std::string>* log;
        void Render() override { log->push_back("render"); }
    } late;
    late.log = &log;
    engine.AddSystem(&late);
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    auto op = std::make_shared<Op>();
    auto routine = [&]() -> Routine {
        co_yield WaitForEndOfFrame{};
        Note("after end of frame");
        co_yield op;
        Note("after op");
    };
    r->StartCoroutine(routine());
    log.clear();
    engine.Tick(1.f / 60.f);
    EXPECT_LT(IndexOf("render"), IndexOf("after end of frame"));
    engine.RunFor(0.2f);
    EXPECT_FALSE(Has("after op"));
    op->done = true;
    engine.Tick(1.f / 60.f);
    EXPECT_TRUE(Has("after op"));
    // The engine was handed the address of a local variable and outlives this function, so the
    // system has to be taken out before it goes.
    engine.RemoveSystem(&late);
}

TEST_F(Fixture, StopAllCoroutinesAndDeactivationEndRoutines) {
    // A hand-written routine that never ends by itself. It counts its steps and its disposals in
    // variables outside, which can still be read once the engine has destroyed it.
    struct Counting : IEnumerator {
        int* steps;
        int* disposed;
        bool MoveNext() override {
            ++*steps;
            return true;
        }
        YieldInstruction Current() const override { return {}; }
        void Dispose() override { ++*disposed; }
    };
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    int steps = 0, disposed = 0;
    auto make = [&] {
        auto c = std::make_unique<Counting>();
        c->steps = &steps;
        c->disposed = &disposed;
        return c;
    };
    r->StartCoroutine(make());
    r->StartCoroutine(make());
    engine.Tick(1.f / 60.f);
    // Two routines with two steps each: one inside StartCoroutine and one in the frame.
    EXPECT_EQ(steps, 4);
    r->StopAllCoroutines();
    EXPECT_EQ(disposed, 2);
    engine.RunFor(0.1f);
    EXPECT_EQ(steps, 4);
    // The first step brings the count to 5. Deactivation then disposes of the routine, and
    // switching the object back on does not revive it, so the count stays at 5.
    r->StartCoroutine(make());
    r->gameObject().SetActive(false);
    EXPECT_EQ(disposed, 3);
    r->gameObject().SetActive(true);
    engine.RunFor(0.1f);
    EXPECT_EQ(steps, 5);
    // A routine that stops its own owner's coroutines from inside its step ends safely.
    auto selfStop = [&]() -> Routine {
        co_yield NextFrame;
        // The routine is dropped while its own step is still running. It goes on to the next
        // co_yield, hands back control there and must never be resumed.
        r->StopAllCoroutines();
        co_yield NextFrame;
        Note("never");
    };
    r->StartCoroutine(selfStop());
    engine.RunFor(0.1f);
    EXPECT_FALSE(Has("never"));
}

TEST_F(Fixture, NothingMovesAtTimeScaleZeroAndFixedStepsFollowGameTime) {
    struct Counter : Behaviour {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step deltaTime is the step length and not the length of the frame.
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        }
    };
    Counter* c = nullptr;
    Load([&](Scene& s) { c = &s.CreateObject("c").AddComponent<Counter>(); });
    engine.Tick(1.f / 60.f);
    const int first = c->steps;
    engine.RunFor(1.f);
    // One second holds 1 / 0.02 = 50 steps. The margin of 1 covers time carried over from earlier
    // frames.
    EXPECT_NEAR(c->steps - first, 50, 1);
    engine.setTimeScale(0.f);
    const int paused = c->steps;
    const double t = engine.time();
    engine.RunFor(1.f);
    EXPECT_EQ(c->steps, paused);
    // Compared exactly, since a scale of 0 adds nothing at all. Real time goes on: 1/60 + 1 + 1 is
    // just over 2 s.
    EXPECT_EQ(engine.time(), t);
    EXPECT_GT(engine.realtimeSinceStartup(), 2.0);
    // A long real frame is capped.
    engine.setTimeScale(1.f);
    // Game time moves on by no more than the maximum from where it stood during the pause, not by
    // the 5 s passed in.
    engine.Tick(5.f);
    EXPECT_NEAR(engine.time() - t, Engine::kMaximumDeltaTime, 1e-6);
}

TEST_F(Fixture, CallsAndFieldsByName) {
    Recorder* r = nullptr;
    Load([&](Scene& s) { r = &AddRecorder(s.CreateObject("a"), "a"); });
    EXPECT_TRUE(TypeRegistry::Invoke(*r, "SetValue", 7));
    EXPECT_EQ(r->value, 7);
    EXPECT_TRUE(TypeRegistry::Invoke(*r, "SetFloat", 2));  // a whole number fits a float parameter
    EXPECT_EQ(r->fvalue, 2.f);
    EXPECT_TRUE(TypeRegistry::Invoke(*r, "SetText", std::string("menu")));
    EXPECT_EQ(r->text, "menu");
    Log::SetStderr(false);
    // A number is not turned into text for a string parameter. Invoke reports a call it could not
    // make by returning false.
    EXPECT_FALSE(TypeRegistry::Invoke(*r, "SetText", 3));
    EXPECT_FALSE(TypeRegistry::Invoke(*r, "NoSuchMethod"));
    Log::SetStderr(true);
    r->fvalue = 1.5f;
    EXPECT_EQ(TypeRegistry::ReadFieldText(*r, "fvalue"), "1.5");
    r->fvalue = 1.f;
    EXPECT_EQ(TypeRegistry::ReadFieldText(*r, "fvalue"), "1");
    EXPECT_EQ(TypeRegistry::ReadFieldBool(*r, "flag"), true);
    EXPECT_EQ(TypeRegistry::ReadFieldText(*r, "hits"), "0");
    // An unknown field gives an empty optional, which keeps it apart from a field whose text is
    // empty.
    EXPECT_FALSE(TypeRegistry::ReadFieldText(*r, "nothing").has_value());
    // Types by name, a base name matching too.
    EXPECT_EQ(r->gameObject().GetComponent("Recorder"), r);
    EXPECT_EQ(r->gameObject().GetComponent("Behaviour"), r);
    // Matching goes from a type up to its bases, never down: a Recorder is a Behaviour but not an
    // Early.
    EXPECT_EQ(r->gameObject().GetComponent("Early"), nullptr);
    EXPECT_EQ(r->TypeName(), "Recorder");
}

TEST_F(Fixture, TransformsKeepWorldOrLocalPoseOnReparenting) {
    GameObject *anchor = nullptr, *camera = nullptr, *marker = nullptr;
    Load([&](Scene& s) {
        anchor = &s.CreateObject("anchor");
        camera = &s.CreateObject("camera");
        marker = &s.CreateObject("marker");
    });
    anchor->transform().setPosition({18, 25.6f, -31});
    anchor->transform().setEulerAngles({32, 317, 0});
    camera->transform().setPosition({-30, 16.5f, 23});
    // With true the world position is kept and the local one is worked out anew through the turned
    // anchor. The round trip costs some rounding, hence the tolerances.
    camera->transform().SetParent(&anchor->transform(), true);
    const Vector3 p = camera->transform().position();
    EXPECT_NEAR(p.x, -30, 1e-3f);
    EXPECT_NEAR(p.y, 16.5f, 1e-3f);
    EXPECT_NEAR(p.z, 23, 1e-3f);
    marker->transform().setLocalPosition({1, 2, 3});
    // With false the local position is left as it is, so it can be compared exactly, and the
    // marker moves in the world.
    marker->transform().SetParent(&anchor->transform(), false);
    EXPECT_EQ(marker->transform().localPosition(), Vector3(1, 2, 3));
    // Without a second argument the world position is kept, as with true.
    camera->transform().SetParent(nullptr);
    EXPECT_NEAR(camera->transform().position().z, 23, 1e-3f);
    // Sibling order.
    EXPECT_EQ(marker->transform().GetSiblingIndex(), 0);
    GameObject& second = engine.activeScene()->CreateObject("second", &anchor->transform());
    second.transform().SetAsFirstSibling();
    EXPECT_EQ(anchor->transform().GetChild(0), &second.transform());
}

TEST_F(Fixture, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    SceneManager::Register("next", [](Scene& s) { AddRecorder(s.CreateObject("n"), "n"); });
    Load([](Scene& s) { s.CreateObject("old"); });
    // Puts the clock past 1 s, so the checks at the end can tell time since start, which goes on,
    // from time since the level load, which begins again.
    engine.RunFor(1.f);
    auto load = SceneManager::LoadSceneAsync("next");
    // While this is false, progress climbs to 0.9 and stays there, and the old scene remains
    // loaded and searchable.
    load->allowSceneActivation = false;
    float last = 0.f;
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.f / 60.f);
        EXPECT_LE(load->progress(), 0.9f);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(GameObject::Find("old"), nullptr);
    load->allowSceneActivation = true;
    // A single frame is enough to swap the scenes and finish the operation.
    engine.Tick(1.f / 60.f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("n"), nullptr);
    EXPECT_LT(engine.timeSinceLevelLoad(), 0.02);
    EXPECT_GT(engine.time(), 1.0);
}

TEST(StringsTest, TrimRemovesUnicodeSpacesButNothingElse) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {
             // These spaces take two or three bytes in UTF-8, the no-break space being C2 A0.
             // Trimming has to compare whole sequences, since cutting single bytes could tear
             // letters that share some of them.
             Case{"\u00a0\u00a0", ""},        // no-break spaces only: an empty name
             Case{"\u3000Mei\u2009", "Mei"},  // ideographic and thin space
             Case{"\u202f\u205f\u2028x\u2029\u1680\u0085", "x"},
             Case{"\u00a0a\u00a0b\u00a0", "a\u00a0b"},  // inner spaces stay
             Case{"\u00e9", "\u00e9"},                  // letters whose bytes look like C2/E2 tails
             Case{"\u2019\u200b", "\u2019\u200b"},      // a quote and a zero-width space are not space
             Case{"a\xc2", "a\xc2"},                    // a cut sequence is kept as it is
         })
        EXPECT_EQ(Strings::Trim(c.in), c.out) << c.in;
    EXPECT_TRUE(Strings::IsBlank("\u00a0 \t\u3000"));
}

TEST(StringsTest, TrimSplitAndParse) {
    EXPECT_EQ(Strings::Trim("  a b \n\t"), "a b");
    EXPECT_EQ(Strings::Split("img|link", '|'), (std::vector<std::string>{"img", "link"}));
    // Empty parts are kept, also at the end, so two separators always give three parts.
    EXPECT_EQ(Strings::Split("a||", '|'), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(Strings::ParseInt("12"), 12);
    EXPECT_EQ(Strings::ParseInt(" -3 "), -3);
    // Spaces around a number are accepted but other trailing text is not: "3a" does not count as
    // 3. Empty text gives no value instead of 0.
    EXPECT_FALSE(Strings::ParseInt("3a").has_value());
    EXPECT_FALSE(Strings::ParseInt("").has_value());
    // 2.3 has no exact float, yet the text is the short form and not the digits of the stored
    // value.
    EXPECT_EQ(FormatFloat(2.3f), "2.3");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
}
