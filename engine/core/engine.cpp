/*
 * Runs the game. Tick moves the one live scene on by a frame: scene switch, clocks, fixed steps,
 * system events, posted calls, scene builds, Update, timers, coroutines, then LateFrame and
 * Render. Calls into behaviours go through SafeCall, which logs an exception and lets the frame go
 * on. Those calls may add behaviours, timers, coroutines or systems, so the frame's passes over
 * these lists walk by index or over a copy. Only the queue filled by Post is locked; the rest of
 * the state belongs to the thread that calls Tick.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {

namespace {
Engine* currentEngine = nullptr;

const char* TypeNameOf(const Component* c) {
    if (!c) return "engine";
    const TypeInfo* info = TypeRegistry::Of(*c);
    return info ? info->name().c_str() : typeid(*c).name();
}
}  // namespace

// Engines stack: the newest is current, and destroying it brings back the one before. They must
// therefore be destroyed in reverse order of creation.
Engine::Engine() : previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
    Unload();
    loads_.clear();
    if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) throw MissingReferenceException("no engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

// Returns true only when fn ran to its end; RunTimers uses that to end a failing timer. The
// component, which may be null, serves only the log, but its name is read after fn throws, so it
// must outlive the call.
bool Engine::SafeCall(const Component* component, std::string_view method, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(TypeNameOf(component), ".", method, component ? " on '" + component->gameObject().name() + "'" : "",
                   ": ", e.what());
    } catch (...) {
        Log::Error(TypeNameOf(component), ".", method, ": unknown error");
    }
    return false;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::setTimeScale(float s) {
    // The negated test refuses NaN as well, since NaN >= 0 is false. The same form in Tick and
    // AddTimer turns a NaN frame time or delay into 0.
    if (!(s >= 0.f)) {
        Log::Warning("time scale ", s, " refused; it stays ", timeScale_);
        return;
    }
    timeScale_ = s;
}

// ---- Scenes

Scene& Engine::LoadScene(std::string_view name) {
    const SceneBuilder* builder = SceneManager::Builder(name);
    if (!builder) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
    return LoadScene(std::string(name), *builder);
}

Scene& Engine::LoadScene(std::string name, const SceneBuilder& builder) {
    auto scene = std::make_unique<Scene>(std::move(name));
    // The new scene is complete before GoLive unloads the old one, so a builder that throws leaves
    // the running scene in place. The switch happens inside this call, which ends all pointers
    // into the old scene.
    builder(*scene);
    Scene& ref = *scene;
    GoLive(std::move(scene));
    return ref;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName_ = std::string(name);
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("no scene named '", name, "' to load");
        load->done_ = true;
        return load;
    }
    // The build is spread over a few frames so that the progress moves like a real load.
    load->framesToBuild_ = 3;
    loads_.push_back(load);
    return load;
}

void Engine::AdvanceLoads() {
    for (auto& load : loads_) {
        if (load->done_) continue;
        if (!load->scene_) {
            // From 3, the first two passes each add 0.3 to the progress; the third reaches 0,
            // builds the scene and sets 0.9. The last step to 1 comes with ActivatePending, in a
            // later frame.
            if (--load->framesToBuild_ > 0) {
                load->progress_ = std::min(0.9f, load->progress_ + 0.3f);
                continue;
            }
            auto scene = std::make_unique<Scene>(load->sceneName_);
            (*SceneManager::Builder(load->sceneName_))(*scene);
            load->scene_ = std::move(scene);
            load->progress_ = 0.9f;
        }
    }
}

void Engine::ActivatePending() {
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        auto load = *it;
        if (load->scene_ && load->allowSceneActivation) {
            // Erased before GoLive, because Awake code may call LoadSceneAsync and change loads_
            // under the iterator. The local shared_ptr keeps the load alive, and done_ is set only
            // once GoLive has woken the new scene.
            loads_.erase(it);
            Log::Info("scene '", load->sceneName_, "' replaces '", scene_ ? scene_->name() : "", "'");
            GoLive(std::move(load->scene_));
            load->progress_ = 1.f;
            load->done_ = true;
            return;  // one switch per frame
        }
    }
}

void Engine::Unload() {
    if (!scene_) return;
    // Order matters: systems see the scene while it is whole, routines are disposed while their
    // owners exist, and the lists of raw pointers are emptied before the scene they point into is
    // destroyed.
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->SceneUnloading(*scene_);
    for (auto& c : coroutines_) FinishCoroutine(*c);
    coroutines_.clear();
    timers_.clear();
    timersAddedInPass_.clear();
    behaviours_.clear();
    scene_.reset();
}

void Engine::GoLive(std::unique_ptr<Scene> scene) {
    Unload();
    scene_ = std::move(scene);
    levelLoadTime_ = time_;
    scene_->live_ = true;
    // Wake every object that is active, in creation order: Awake and OnEnable per object.
    std::vector<GameObject*> objects;
    for (auto& o : scene_->objects_) objects.push_back(o.get());
    for (GameObject* go : objects) {
        for (auto& c : go->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->order_ = nextOrder_++;
                behaviours_.push_back(b);
            }
    }
    behavioursDirty_ = true;
    for (GameObject* go : objects)
        if (go->activeInHierarchy()) OnActivated(*go);
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->SceneActivated(*scene_);
}

// ---- Activation

void Engine::WakeObject(GameObject& go) {
    // Components may be added while waking: walk by index.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) {
            SafeCall(c, "OnEnable", [&] { c->OnObjectActivated(); });
            continue;
        }
        if (!b->awoken_) {
            b->awoken_ = true;
            SafeCall(b, "Awake", [&] { b->Awake(); });
            // Awake may have switched its own object off; the components after it then wait for
            // the next activation.
            if (!go.activeInHierarchy()) return;
        }
        if (b->enabled_) {
            startPending_ = true;
            SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
            if (!go.activeInHierarchy()) return;
        }
    }
}

void Engine::OnActivated(GameObject& go) {
    WakeObject(go);
    if (!go.activeInHierarchy()) return;
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->ObjectActivated(go);
}

void Engine::OnDeactivated(GameObject& go) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            // Routines end for good here and do not resume on reactivation, while timers are left
            // running. OnDisable goes only to a behaviour that is enabled and has been awake, to
            // pair with OnEnable.
            StopCoroutines(*b);
            if (b->enabled_ && b->awoken_) SafeCall(b, "OnDisable", [&] { b->OnDisable(); });
        } else {
            SafeCall(c, "OnDisable", [&] { c->OnObjectDeactivated(); });
        }
    }
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->ObjectDeactivated(go);
}

void Engine::OnBehaviourEnabled(Behaviour& b, bool enabled) {
    if (enabled) {
        if (!b.awoken_) {
            b.awoken_ = true;
            SafeCall(&b, "Awake", [&] { b.Awake(); });
        }
        startPending_ = true;
        SafeCall(&b, "OnEnable", [&] { b.OnEnable(); });
    } else {
        SafeCall(&b, "OnDisable", [&] { b.OnDisable(); });
    }
}

void Engine::OnComponentAdded(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->order_ = nextOrder_++;
        behaviours_.push_back(b);
        behavioursDirty_ = true;
        if (c.gameObject().activeInHierarchy()) {
            b->awoken_ = true;
            SafeCall(b, "Awake", [&] { b->Awake(); });
            if (b->enabled_ && c.gameObject().activeInHierarchy()) {
                startPending_ = true;
                SafeCall(b, "OnEnable", [&] { b->OnEnable(); });
            }
        }
    } else if (c.gameObject().activeInHierarchy()) {
        SafeCall(&c, "OnEnable", [&] { c.OnObjectActivated(); });
    }
}

void Engine::SortBehaviours() {
    if (!behavioursDirty_) return;
    std::stable_sort(behaviours_.begin(), behaviours_.end(), [](const Behaviour* a, const Behaviour* b) {
        const TypeInfo* ta = TypeRegistry::Of(*a);
        const TypeInfo* tb = TypeRegistry::Of(*b);
        // A type without a registry entry counts as 0. With execution orders 0, -10, 0 for
        // behaviours numbered 1, 2, 3, the result is 2, 1, 3: lower order first, then the lower
        // number.
        const int oa = ta ? ta->executionOrder() : 0, ob = tb ? tb->executionOrder() : 0;
        if (oa != ob) return oa < ob;
        return a->order_ < b->order_;
    });
    behavioursDirty_ = false;
}

// ---- The frame

void Engine::Tick(float realSeconds) {
    if (!(realSeconds >= 0.f)) realSeconds = 0.f;
    ActivatePending();
    ++frameCount_;

    realtime_ += realSeconds;
    unscaledDeltaTime_ = realSeconds;
    // Only game time is capped: realtime_ and unscaledDeltaTime_ keep the whole frame. At a given
    // time scale the cap also limits how many fixed steps a long frame can owe.
    const float capped = std::min(realSeconds, kMaximumDeltaTime);
    deltaTime_ = capped * timeScale_;
    time_ += deltaTime_;

    // Behaviours new since the last frame start before the physics steps, so that no physics message
    // reaches a behaviour before its Start; ones that appear later in the frame start before Update.
    StartNew();

    // Fixed steps on game time. Summing the step into the accumulator keeps the count exact over long runs.
    accumulator_ += deltaTime_;
    // If kFixedStep were 0.02, a frame of 0.05 game seconds would run two steps and carry 0.01
    // over. The 1e-7 lets a step run when rounding leaves the sum a hair below kFixedStep.
    while (accumulator_ >= kFixedStep - 1e-7) {
        accumulator_ -= kFixedStep;
        fixedTime_ += kFixedStep;
        inFixedStep_ = true;
        FixedUpdateAll();
        for (EngineSystem* s : SystemsNow()) SafeCall(nullptr, "FixedStep", [&] { s->FixedStep(kFixedStep); });
        inFixedStep_ = false;
    }

    for (EngineSystem* s : SystemsNow()) SafeCall(nullptr, "BeginFrame", [&] { s->BeginFrame(); });
    for (EngineSystem* s : SystemsNow()) SafeCall(nullptr, "Events", [&] { s->Events(); });
    {
        // The lock covers only the swap, so a posted call may itself Post without deadlock; what
        // it adds runs next frame.
        std::lock_guard<std::mutex> lock(postMutex_);
        running_.swap(posted_);
    }
    for (auto& fn : running_) SafeCall(nullptr, "posted call", fn);
    running_.clear();

    AdvanceLoads();
    StartAndUpdate();
    RunTimers();
    RunCoroutines(false);
    for (EngineSystem* s : SystemsNow()) SafeCall(nullptr, "LateFrame", [&] { s->LateFrame(); });
    for (EngineSystem* s : SystemsNow()) SafeCall(nullptr, "Render", [&] { s->Render(); });
    RunCoroutines(true);
    PurgeCoroutines();
}

const std::vector<EngineSystem*>& Engine::SystemsNow() {
    // Copied so that a system may add or remove systems during a call. Each use overwrites the
    // same buffer, so loops over it must not nest; activation code, which can run inside one,
    // makes its own copies.
    systemsNow_.assign(systems_.begin(), systems_.end());
    return systemsNow_;
}

void Engine::RunFor(float seconds, float frameSeconds) {
    // Rounds up to whole frames: 0.25 s at 0.1 s a frame is 2.5, so 3 ticks. The 1e-4 keeps a
    // quotient that rounding put just above 10 from becoming 11 ticks.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f));
    for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

void Engine::SendApplicationQuit() {
    if (std::exchange(quitSent_, true)) return;
    SortBehaviours();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || !b->isActiveAndEnabled()) continue;
        SafeCall(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

void Engine::FixedUpdateAll() {
    SortBehaviours();
    const size_t n = behaviours_.size();
    // n leaves behaviours added during the pass for the next one; the test against size() covers a
    // list that shrank in the meantime.
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || !b->isActiveAndEnabled()) continue;
        SafeCall(b, "FixedUpdate", [&] { b->FixedUpdate(); });
    }
}

void Engine::StartNew() {
    // Only a behaviour that was enabled (or whose object was activated) can be new to start: without
    // one since the last pass there is nothing to look for.
    if (!startPending_) return;
    startPending_ = false;
    SortBehaviours();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        // Set before the call: a Start that throws is not repeated, and the behaviour gets its
        // updates all the same.
        b->started_ = true;
        SafeCall(b, "Start", [&] { b->Start(); });
    }
}

void Engine::StartAndUpdate() {
    StartNew();
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ || !b->isActiveAndEnabled()) continue;
        SafeCall(b, "Update", [&] { b->Update(); });
    }
}

// ---- Timers

void Engine::AddTimer(Behaviour& owner, std::string method, float delay, float period, bool repeating) {
    if (!(delay >= 0.f)) delay = 0.f;
    if (repeating && !(period > 0.f)) {
        Log::Error(TypeNameOf(&owner), ".InvokeRepeating(", method, "): the period must be above 0");
        return;
    }
    Timer t{&owner, std::move(method), time_ + delay, period, repeating, nextTimerSeq_++};
    // RunTimers holds a reference and indexes into timers_, which a push_back could break. It also
    // means a timer with delay 0 set by a timer method runs next frame, not in a loop within this
    // pass.
    if (inTimerPass_) timersAddedInPass_.push_back(std::move(t));
    else timers_.push_back(std::move(t));
}

void Engine::CancelTimers(const Behaviour& owner, std::string_view method, bool all) {
    auto match = [&](Timer& t) { return t.owner == &owner && (all || t.method == method); };
    // Marked, not erased, so the indexes RunTimers has collected stay right; its clean-up removes
    // them.
    for (auto& t : timers_)
        if (match(t)) t.cancelled = true;
    for (auto& t : timersAddedInPass_)
        if (match(t)) t.cancelled = true;
}

bool Engine::HasTimer(const Behaviour& owner, std::string_view method) const {
    auto match = [&](const Timer& t) { return !t.cancelled && t.owner == &owner && t.method == method; };
    return std::any_of(timers_.begin(), timers_.end(), match) ||
           std::any_of(timersAddedInPass_.begin(), timersAddedInPass_.end(), match);
}

bool Engine::HasAnyTimer(const Behaviour& owner) const {
    auto match = [&](const Timer& t) { return !t.cancelled && t.owner == &owner; };
    return std::any_of(timers_.begin(), timers_.end(), match) ||
           std::any_of(timersAddedInPass_.begin(), timersAddedInPass_.end(), match);
}

void Engine::RunTimers() {
    std::vector<size_t> due;
    for (size_t i = 0; i < timers_.size(); ++i)
        if (!timers_[i].cancelled && timers_[i].due <= time_) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        if (timers_[a].due != timers_[b].due) return timers_[a].due < timers_[b].due;
        return timers_[a].seq < timers_[b].seq;
    });
    inTimerPass_ = true;
    for (size_t i : due) {
        Timer& t = timers_[i];
        if (t.cancelled) continue;  // cancelled by an earlier timer of this pass
        // A one-shot is spent before its method runs, so HasTimer no longer counts it and the
        // method may set itself again. A repeating timer counts from now and does not catch up:
        // period 0.1 in a frame of 0.35 fires once, then is due 0.1 after this frame's time.
        if (!t.repeating) t.cancelled = true;
        else t.due = time_ + t.period;
        Behaviour* owner = t.owner;
        const std::string method = t.method;
        const bool ok = SafeCall(owner, method, [&] {
            if (!TypeRegistry::Invoke(*owner, method)) throw std::runtime_error("timer cannot call it");
        });
        if (!ok && timers_[i].repeating) timers_[i].cancelled = true;  // a timer that cannot call stops
    }
    inTimerPass_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                  timers_.end());
    for (auto& t : timersAddedInPass_)
        if (!t.cancelled) timers_.push_back(std::move(t));
    timersAddedInPass_.clear();
}

// ---- Coroutines

int Engine::StartCoroutine(Behaviour& owner, std::unique_ptr<IEnumerator> routine) {
    // A returned id of 0 means that nothing is left running: no routine, an inactive object, or a
    // routine that ended or was stopped in its first step.
    if (!routine) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error(TypeNameOf(&owner), ": a coroutine cannot start on the inactive object '", owner.gameObject().name(),
                   "'");
        return 0;
    }
    auto c = std::make_unique<RunningCoroutine>();
    c->owner = &owner;
    c->id = nextCoroutineId_++;
    c->routine = std::move(routine);
    c->lastStepFrame = frameCount_;
    RunningCoroutine& ref = *c;
    // Listed before its first step, so StopCoroutines called from inside that step finds it. The
    // reference holds if the list grows, as the list owns pointers.
    coroutines_.push_back(std::move(c));
    // The first step runs now, inside the call.
    if (!StepCoroutine(ref)) return 0;
    return ref.id;
}

// Runs one step; false when the routine ended or was stopped.
bool Engine::StepCoroutine(RunningCoroutine& c) {
    bool more = false;
    c.executing = true;
    SafeCall(c.owner, "coroutine", [&] { more = c.routine->MoveNext(); });
    c.executing = false;
    c.lastStepFrame = frameCount_;
    if (!more || c.stopped) FinishCoroutine(c);
    return !c.stopped;
}

// Marks the routine stopped and ends it; a routine is never disposed from inside its own step.
void Engine::FinishCoroutine(RunningCoroutine& c) {
    c.stopped = true;
    // A stop from inside the routine's own step only marks it, since destroying a coroutine frame
    // that is executing is undefined behaviour; StepCoroutine calls again once MoveNext has
    // returned. disposed keeps Dispose to one call.
    if (c.executing || c.disposed) return;
    c.disposed = true;
    SafeCall(c.owner, "coroutine end", [&] { c.routine->Dispose(); });
}

void Engine::StopCoroutine(const Behaviour& owner, int id) {
    for (auto& c : coroutines_)
        if (c->owner == &owner && c->id == id) FinishCoroutine(*c);
}

void Engine::StopCoroutines(const Behaviour& owner) {
    for (auto& c : coroutines_)
        if (c->owner == &owner) FinishCoroutine(*c);
}

void Engine::RunCoroutines(bool endOfFrame) {
    const size_t n = coroutines_.size();
    for (size_t i = 0; i < n && i < coroutines_.size(); ++i) {
        RunningCoroutine* c = coroutines_[i].get();
        if (c->stopped) continue;
        const YieldInstruction y = c->routine->Current();
        const bool waitsForEnd = std::holds_alternative<WaitForEndOfFrame>(y);
        // Each pass takes its own kind of wait. A routine that yields WaitForEndOfFrame in the
        // first pass goes on in the second pass of the same frame; one that yields NextFrame in
        // the second goes on in the next frame's first pass.
        if (waitsForEnd != endOfFrame) continue;
        if (!endOfFrame) {
            if (c->lastStepFrame >= frameCount_) continue;  // started or stepped this frame already
            if (auto* op = std::get_if<std::shared_ptr<AsyncOperation>>(&y))
                if (*op && !(*op)->isDone()) continue;
        }
        StepCoroutine(*c);
    }
}

void Engine::PurgeCoroutines() {
    // Done after both passes: erasing from inside one would shift the entries under its index.
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                     [](const std::unique_ptr<RunningCoroutine>& c) { return c->stopped; }),
                      coroutines_.end());
}

}  // namespace eng
