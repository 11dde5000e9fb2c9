// The frame loop, the clocks, timers by method name and coroutines.
//
// One frame (Engine::Tick):
//   1. a scene whose activation was allowed replaces the running one;
//   2. the clocks advance (the frame time is capped at maximumDeltaTime, then scaled);
//   3. the fixed steps that are due, 0.02 s of game time each: every FixedUpdate, then each system's
//      FixedStep (physics: the step and its collision and trigger messages);
//   4. systems' BeginFrame (input), then systems' Events (canvas events), then posted main-thread calls;
//   5. Start for behaviours that have not started, then every Update, by execution order then creation;
//   6. timers that are due;
//   7. coroutines whose wait is over;
//   8. systems' LateFrame (canvas layout), then Render;
//   9. coroutines waiting for the end of the frame.
//
// Timers: Invoke(name, delay) calls the component's method by name after `delay` seconds of game time; a
// delay of 0 runs at the next timer pass even at time scale 0, a longer one stands still while the time
// scale is 0. A repeating timer is called at most once per frame: a period shorter than the frame does not
// catch up, the next call is due one period after the call that was made. Timers that fall due in the same
// pass run in the order of their due times, then of their scheduling. Timers belong to their component and
// keep running while its object is inactive. A timer scheduled during a timer pass runs at the next pass.
//
// Every call into a component (message, timer, coroutine step, posted call) catches what it throws, logs
// the component and method, and the frame goes on.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {

// A part of the engine with work in the frame (physics, input, canvas, drawing, services).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*stepSeconds*/) {}
    virtual void BeginFrame() {}
    virtual void Events() {}
    virtual void LateFrame() {}
    virtual void Render() {}
    // Called before a scene's objects are destroyed.
    virtual void SceneUnloading(Scene&) {}
    // Called when a scene starts running (after its objects were woken).
    virtual void SceneActivated(Scene&) {}
    // The object became active / inactive in the hierarchy in a live scene.
    virtual void ObjectActivated(GameObject&) {}
    virtual void ObjectDeactivated(GameObject&) {}
};

class Engine {
public:
    static constexpr float kFixedStep = 0.02f;             // seconds of game time per physics step
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;  // a longer real frame counts as this long

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the last one made that still lives).
    static Engine& current();
    static bool exists();

    // Runs one frame that took `realSeconds` of real time.
    void Tick(float realSeconds);
    // Ticks frames of 1/60 s until `seconds` of real time have passed.
    void RunFor(float seconds, float frameSeconds = 1.f / 60.f);
    // The program is about to end (its window closed, Application::Quit, or its last frame): sends
    // OnApplicationQuit to every started behaviour whose object is active, once per run. What they store
    // then still reaches the disk, at exit.
    void SendApplicationQuit();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    // A call to run on the main thread in the next frame's event phase; callable from any thread.
    void Post(std::function<void()> fn);

    // Scenes
    Scene* activeScene() const { return scene_.get(); }
    Scene& LoadScene(std::string_view name);
    Scene& LoadScene(std::string name, const SceneBuilder& builder);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

    // Clocks (seconds)
    double time() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    double fixedTime() const { return fixedTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);
    int frameCount() const { return frameCount_; }
    int targetFrameRate = -1;

    // Used by Behaviour.
    void AddTimer(Behaviour& owner, std::string method, float delay, float period, bool repeating);
    void CancelTimers(const Behaviour& owner, std::string_view method, bool all);
    bool HasTimer(const Behaviour& owner, std::string_view method) const;
    bool HasAnyTimer(const Behaviour& owner) const;
    int StartCoroutine(Behaviour& owner, std::unique_ptr<IEnumerator> routine);
    void StopCoroutine(const Behaviour& owner, int id);
    void StopCoroutines(const Behaviour& owner);

    // Runs fn as a call of `component.method`, logging what it throws. Returns false when it threw.
    static bool SafeCall(const Component* component, std::string_view method, const std::function<void()>& fn);

    // Object activation, from GameObject.
    void OnActivated(GameObject& go);
    void OnDeactivated(GameObject& go);
    void OnBehaviourEnabled(Behaviour& b, bool enabled);
    void OnComponentAdded(Component& c);

private:
    struct Timer {
        Behaviour* owner;
        std::string method;
        double due;
        float period;
        bool repeating;
        uint64_t seq;
        bool cancelled = false;
    };
    struct RunningCoroutine {
        Behaviour* owner;
        int id;
        std::unique_ptr<IEnumerator> routine;
        int lastStepFrame;
        bool stopped = false;
        bool executing = false;
        bool disposed = false;
    };

    void ActivatePending();
    void GoLive(std::unique_ptr<Scene> scene);
    void Unload();
    void FixedUpdateAll();
    void StartNew();
    void StartAndUpdate();
    void RunTimers();
    void RunCoroutines(bool endOfFrame);
    bool StepCoroutine(RunningCoroutine& c);
    void FinishCoroutine(RunningCoroutine& c);
    void PurgeCoroutines();
    void WakeObject(GameObject& go);
    void SortBehaviours();
    void AdvanceLoads();

    std::vector<EngineSystem*> systems_;
    // The systems as a frame phase starts, so that one added or removed during it changes nothing; kept
    // between frames so that the copy allocates nothing.
    std::vector<EngineSystem*> systemsNow_;
    bool startPending_ = true;  // a behaviour was enabled since the last pass that starts new ones
    const std::vector<EngineSystem*>& SystemsNow();
    std::unique_ptr<Scene> scene_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;

    std::vector<Behaviour*> behaviours_;
    bool behavioursDirty_ = false;
    bool quitSent_ = false;
    uint64_t nextOrder_ = 1;

    std::vector<Timer> timers_;
    uint64_t nextTimerSeq_ = 1;
    bool inTimerPass_ = false;
    std::vector<Timer> timersAddedInPass_;

    std::vector<std::unique_ptr<RunningCoroutine>> coroutines_;
    int nextCoroutineId_ = 1;

    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
    std::deque<std::function<void()>> running_;  // this frame's posted calls (kept: a new deque allocates)

    double time_ = 0.0, fixedTime_ = 0.0, realtime_ = 0.0, levelLoadTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f, timeScale_ = 1.f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
    Engine* previous_ = nullptr;
};

// The clocks as the game reads them.
struct Time {
    static float time() { return static_cast<float>(Engine::current().time()); }
    static float deltaTime() { return Engine::current().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return Engine::kFixedStep; }
    static float realtimeSinceStartup() { return static_cast<float>(Engine::current().realtimeSinceStartup()); }
    static float timeSinceLevelLoad() { return static_cast<float>(Engine::current().timeSinceLevelLoad()); }
    static float timeScale() { return Engine::current().timeScale(); }
    static void setTimeScale(float s) { Engine::current().setTimeScale(s); }
    static int frameCount() { return Engine::current().frameCount(); }
};

}  // namespace eng
