/*
 * Owns the objects and components of a running world, drives them through the fixed steps of a
 * frame, and creates, destroys and finds them. Tick advances time, runs service work, starts,
 * updates, routines and delayed calls, and leaves deferred destructions and a requested scene
 * switch to the end. Destruction has two stages: marking makes handles read as dead at once, then
 * callbacks run and the memory waits in a graveyard. Lists that a loop may be walking get null
 * entries instead of erasures, and Compact closes the gaps afterwards, rewriting the index each
 * member stores.
 */
#include "engine/Core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Prefab.h"
#include "engine/Prefs/Prefs.h"

namespace Engine
{

namespace detail
{
WorldLiveness* WorldLiveness::current_ = nullptr;

// Counts 0, 1, 2 and so on, one number per service type that asks. The numbers index services_
// directly, so they must stay dense.
std::size_t NextServiceId()
{
    static std::size_t next = 0;
    return next++;
}
} // namespace detail

namespace
{
// Pre-increment makes the first world 1, the next 2. The serial goes into each handle, so a handle
// from an earlier world can be told from one of this world even when index and generation agree.
std::uint32_t NextWorldSerial()
{
    static std::uint32_t serial = 0;
    return ++serial;
}
// Slack for comparing accumulated frame times with a due time. With a due time of 1.0 and a clock
// at 0.99999995, the sum 1.00000005 counts as due, where a plain comparison would wait one more
// frame.
constexpr double TimeEpsilon = 1e-7;
} // namespace

// These members are defined here because the header only forward-declares Prefs, and destroying a
// unique_ptr<Prefs> needs the complete type.
WorldOptions::WorldOptions() = default;
WorldOptions::WorldOptions(WorldOptions&&) noexcept = default;
WorldOptions& WorldOptions::operator=(WorldOptions&&) noexcept = default;
WorldOptions::~WorldOptions() = default;

World::World(WorldOptions options)
    : WorldLiveness(NextWorldSerial()), random_(options.seed),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>())
{
    if (current_ != nullptr)
        Log::Warning("A new World replaces the current one");
    current_ = this;
    slots_.push_back(Slot{}); // index 0 is never handed out
    // slots_ and live_ grow together, here and in RegisterObject, so that one index addresses both
    // tables.
    live_.push_back(0);
    // The store is made first, so it is the last service to go.
    SetService<Prefs>(options.prefs ? std::move(options.prefs) : Prefs::InMemory());
}

World::~World()
{
    // Tear down as a scene switch would, kept objects included, so OnDestroy runs everywhere.
    routines_.StopAll();
    // The whole population is marked before the first OnDestroy runs, so a handler that looks at
    // another object already sees it as destroyed, whatever the order of teardown.
    for (auto& go : objects_)
        if (go && go->transform().Parent() == nullptr && !go->destroyRequested_)
            MarkDestroyed(*go);
    // Walks by index and rereads the size, because an OnDestroy may create objects; they are
    // appended to objects_ and this loop still reaches them.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && objects_[i]->transform().Parent() == nullptr)
            DestroyNow(*objects_[i], true);
    routines_.StopAll();
    for (std::size_t i = 0; i < teardown_.size(); ++i)
        teardown_[i].work();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
    objects_.clear();
    // Services go in the reverse order of their making, each with its frame work.
    for (std::size_t i = serviceOrder_.size(); i-- > 0;)
    {
        const std::size_t id = serviceOrder_[i];
        // Installing null takes out the work the service registered and then the service itself.
        // It also erases the id from serviceOrder_, which is why the loop counts down.
        Install(id, nullptr);
    }
    // A newer world may have become current in the meantime; its pointer must not be cleared by
    // this one.
    if (current_ == this)
        current_ = nullptr;
}

// Swaps the service held under an id; null just removes it. A replacement is appended to
// serviceOrder_ as if newly made, so it is destroyed earlier at the world's end than the services
// that were there before it.
void World::Install(std::size_t id, std::shared_ptr<void> service)
{
    if (id >= services_.size())
        services_.resize(id + 1);
    const bool replacing = services_[id] != nullptr;
    if (replacing)
    {
        // What the old service registered goes before the old service does.
        for (auto& step : frameWork_)
            std::erase_if(step, [id](const auto& w) { return w.owner == id; });
        std::erase_if(destroyListeners_, [id](const auto& w) { return w.owner == id; });
        std::erase_if(teardown_, [id](const auto& w) { return w.owner == id; });
        std::erase(serviceOrder_, id);
    }
    // The old service is held until the last line, so while its destructor runs a look-up of this
    // id finds the new service, or null, and not the one being destroyed.
    std::shared_ptr<void> old = std::move(services_[id]);
    services_[id] = std::move(service);
    if (services_[id])
        serviceOrder_.push_back(id);
    old.reset();
}

// Sets the owner id that AddFrameWork, AddDestroyListener and AddTeardown stamp on what they
// store. Attaching one service may make another, so the outer id is restored: if service 3 makes
// service 5 while attaching, what 3 registers afterwards is still tagged 3 and leaves with it.
void World::Attaching(std::size_t id, FunctionRef<void()> attach)
{
    const std::size_t outer = attaching_;
    attaching_ = id;
    attach();
    attaching_ = outer;
}

// Ignores an empty function, which would throw when called, and a step outside the array, Count
// included.
void World::AddFrameWork(FrameStep step, std::function<void()> work)
{
    if (step >= FrameStep::Count || !work)
        return;
    frameWork_[static_cast<std::size_t>(step)].push_back({attaching_, std::move(work)});
}

void World::AddDestroyListener(std::function<void(Object&)> listener)
{
    if (listener)
        destroyListeners_.push_back({attaching_, std::move(listener)});
}

void World::AddTeardown(std::function<void()> work)
{
    if (work)
        teardown_.push_back({attaching_, std::move(work)});
}

void World::RunFrameStep(FrameStep step)
{
    // Indexed: work registered during the step (a service made inside it) waits for the next frame.
    auto& work = frameWork_[static_cast<std::size_t>(step)];
    for (std::size_t i = 0, n = work.size(); i < n && i < work.size(); ++i)
        work[i].work();
}

void World::NotifyDestroyed(Object& o)
{
    for (std::size_t i = 0; i < destroyListeners_.size(); ++i)
        destroyListeners_[i].work(o);
}

// The bound is taken before the loop, so components that a handler adds don't hear this change.
// Destroyed ones leave null entries, which keeps the index valid while handlers run.
void World::RaiseApplicationPause(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
    {
        Component* c = components_[i];
        if (c && !c->IsDestroyed() && c->awoken_)
            c->OnApplicationPause(paused);
    }
}

void World::SetClock(std::unique_ptr<Clock> clock)
{
    if (clock)
        clock_ = std::move(clock);
}

// ----- liveness slots -----

void World::RegisterObject(Object& o)
{
    std::uint32_t index;
    if (!freeSlots_.empty())
    {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
        live_.push_back(0);
    }
    slots_[index].object = &o;
    live_[index] = slots_[index].generation;
    o.world_ = this;
    o.handle_ = ObjectHandle{serial_, index, slots_[index].generation};
}

// Frees the slot and raises its generation. If slot 5 was handed out with generation 1, its next
// user gets 2, so an old handle to slot 5 doesn't match the new object. The check on the slot's
// object makes a second release do nothing, so an index can't enter freeSlots_ twice.
void World::ReleaseSlot(Object& o)
{
    const std::uint32_t index = o.handle_.index;
    if (o.world_ != this || index == 0 || index >= slots_.size() || slots_[index].object != &o)
        return;
    slots_[index].object = nullptr;
    // 0 marks a free slot in the liveness table, so no handle carries it.
    if (++slots_[index].generation == 0)
        slots_[index].generation = 1;
    live_[index] = 0;
    freeSlots_.push_back(index);
}

// Clears only the liveness entry. The slot stays taken until ReleaseSlot, so no new object can
// receive this index while the old one still has callbacks to run.
void World::MarkRequested(Object& o)
{
    o.destroyRequested_ = true;
    const std::uint32_t index = o.handle_.index;
    if (o.world_ == this && index != 0 && index < slots_.size() && slots_[index].object == &o)
        live_[index] = 0;
}

// ----- creation -----

GameObject* World::CreateGameObject(std::string name, Transform* parent)
{
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    raw->order_ = static_cast<std::uint32_t>(objects_.size());
    objects_.push_back(std::move(go));
    ++liveObjects_;
    if (parent)
    {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->transform_.MarkAncestorsObserved();
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        raw->keptAcrossScenes_ = parent->gameObject().keptAcrossScenes_;
    }
    return raw;
}

// The build bracket holds back Awake until the prefab is complete, so components can find one
// another in it. Inside an outer build, waking waits for that one to end.
GameObject* World::Instantiate(const Prefab& prefab, Transform* parent)
{
    BeginBuild();
    GameObject* root = CreateGameObject(prefab.name, parent);
    if (prefab.build)
        prefab.build(*root);
    EndBuild();
    return root;
}

void World::BeginBuild() { ++buildDepth_; }

// Only the outermost call wakes anything. The queue is moved to a local first, because an Awake
// may open a build of its own and fill buildQueue_ again. A component that an earlier Awake
// destroyed is still in the graveyard, so its flags can be read here and it is skipped. Components
// on inactive objects aren't woken here.
void World::EndBuild()
{
    if (buildDepth_ <= 0)
    {
        Log::Error("World.EndBuild without BeginBuild");
        return;
    }
    if (--buildDepth_ > 0)
        return;
    // Wake in creation order; Awake and OnEnable per component, as a template instantiation does.
    std::vector<Component*> queue;
    queue.swap(buildQueue_);
    for (Component* c : queue)
    {
        if (c == nullptr || c->IsDestroyed() || c->awoken_)
            continue;
        if (c->gameObject().ActiveInHierarchy())
            Wake(*c);
    }
}

// Lists the component and stores its index in each list, which ForgetComponent later relies on.
// Outside a build, a component on an active object runs Awake and perhaps OnEnable before this
// returns; its Start waits for RunStarts.
void World::OnComponentAdded(Component& c)
{
    c.order_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&c);
    if (c.perFrame_)
    {
        c.perFrameOrder_ = static_cast<std::uint32_t>(perFrame_.size());
        perFrame_.push_back(&c);
    }
    if (c.perFrameLate_)
    {
        c.perFrameLateOrder_ = static_cast<std::uint32_t>(perFrameLate_.size());
        perFrameLate_.push_back(&c);
    }
    ++liveComponents_;
    if (buildDepth_ > 0)
    {
        buildQueue_.push_back(&c);
        return;
    }
    if (c.gameObject().ActiveInHierarchy())
        Wake(c);
}

void World::Wake(Component& c)
{
    // Set before the call, so an Awake that switches its own object off and on doesn't make
    // ActivationChanged wake it a second time.
    c.awoken_ = true;
    c.Awake();
    if (c.IsDestroyed())
        return;
    // Awake may have disabled the component or deactivated its object, so both are read again. A
    // disabled component still gets Awake, but no OnEnable.
    if (c.enabled_ && c.gameObject().ActiveInHierarchy())
        EnableNow(c);
}

// enabledCalled_ keeps OnEnable and OnDisable strictly alternating, whichever of the component's
// flag or its object's state changed. A component that hasn't started is queued on each enable,
// which brings back a Start that RunStarts dropped while it was disabled.
void World::EnableNow(Component& c)
{
    if (c.enabledCalled_)
        return;
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_)
        QueueStart(c);
}

void World::DisableNow(Component& c)
{
    if (!c.enabledCalled_)
        return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::QueueStart(Component& c)
{
    if (c.startQueued_ || c.started_)
        return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

// Applies an object's new active state to its own components. The callbacks may add components or
// flip the state again, so the loop goes by index and stops as soon as the state no longer matches
// nowActive; the nested change has then done its own pass. Deactivation stops routines even on
// components that never woke.
void World::ActivationChanged(GameObject& go, bool nowActive)
{
    // Components of an object that wakes for the first time inside a build wait for the build.
    for (std::size_t i = 0; i < go.components_.size(); ++i)
    {
        Component* c = go.components_[i].get();
        if (c->IsDestroyed())
            continue;
        if (nowActive)
        {
            if (!go.activeInHierarchy_)
                break; // a callback deactivated it again
            if (!c->awoken_)
            {
                if (buildDepth_ > 0)
                    continue; // queued in buildQueue_ already
                Wake(*c);
            }
            else if (c->enabled_)
                EnableNow(*c);
        }
        else
        {
            if (go.activeInHierarchy_)
                break;
            routines_.StopAllOf(c);
            if (c->awoken_)
                DisableNow(*c);
        }
    }
}

// On an inactive object only the flag changes; ActivationChanged reads enabled_ when the object
// becomes active.
void World::ComponentEnabledChanged(Component& c)
{
    if (!c.awoken_ || !c.gameObject().ActiveInHierarchy() || c.IsDestroyed())
        return;
    if (c.enabled_)
        EnableNow(c);
    else
        DisableNow(c);
}

// ----- destruction -----

void World::MarkDestroyed(GameObject& go)
{
    MarkRequested(go);
    for (auto& c : go.components_)
        MarkRequested(*c);
    for (Transform* ch : go.transform_.children_)
        MarkDestroyed(ch->gameObject());
}

// destroyRequested_ makes repeats harmless: a second request, or one for a child or component of
// an object already marked, returns without queueing anything.
void World::Destroy(Object* object)
{
    if (object == nullptr || object->destroyRequested_ || object->world_ != this)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object))
    {
        MarkDestroyed(*go);
        pendingDestroyObjects_.push_back(go);
    }
    else if (auto* c = dynamic_cast<Component*>(object))
    {
        MarkRequested(*c);
        pendingDestroyComponents_.push_back(c);
    }
}

void World::Destroy(Object* object, float delaySeconds)
{
    if (object == nullptr || object->destroyRequested_)
        return;
    // Written as a negated comparison so that NaN, like zero and negative delays, means the
    // ordinary end-of-frame destruction.
    if (!(delaySeconds > 0.0f))
    {
        Destroy(object);
        return;
    }
    // The due time is in scaled time: with a time scale of 0.5, a delay of 2 takes 4 unscaled
    // seconds, and with 0 it doesn't elapse. The handle tells at that time whether the object
    // still exists.
    delayedDestroys_.push_back(DelayedDestroy{object->Handle(), object, time_.time + delaySeconds});
}

// Runs the callbacks before returning, and also accepts an object already marked by Destroy. Its
// queue entry is then set to null so the end of the frame passes over it. The memory itself stays
// in the graveyard, so callers up the stack can still read it.
void World::DestroyImmediate(Object* object)
{
    if (object == nullptr || object->world_ != this)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object))
    {
        if (!go->destroyRequested_)
            MarkDestroyed(*go);
        auto it = std::find(pendingDestroyObjects_.begin(), pendingDestroyObjects_.end(), go);
        if (it != pendingDestroyObjects_.end())
            *it = nullptr;
        DestroyNow(*go, true);
    }
    else if (auto* c = dynamic_cast<Component*>(object))
    {
        MarkRequested(*c);
        auto it = std::find(pendingDestroyComponents_.begin(), pendingDestroyComponents_.end(), c);
        if (it != pendingDestroyComponents_.end())
            *it = nullptr;
        DestroyComponentNow(*c);
    }
}

// Entries become null instead of being erased, since RunStarts may be walking the scratch list
// when a Start destroys another component.
void World::ForgetQueued(Component& c)
{
    if (c.startQueued_)
    {
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
        std::replace(pendingStartsScratch_.begin(), pendingStartsScratch_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
    if (buildDepth_ > 0)
        std::replace(buildQueue_.begin(), buildQueue_.end(), &c, static_cast<Component*>(nullptr));
}

// Each stored index is checked against the list before use, as the component may not be in the
// Update or LateUpdate list at all. The null left behind keeps the positions of loops already
// running.
void World::ForgetComponent(Component& c)
{
    if (c.order_ < components_.size() && components_[c.order_] == &c)
        components_[c.order_] = nullptr;
    if (c.perFrameOrder_ < perFrame_.size() && perFrame_[c.perFrameOrder_] == &c)
        perFrame_[c.perFrameOrder_] = nullptr;
    if (c.perFrameLateOrder_ < perFrameLate_.size() && perFrameLate_[c.perFrameLateOrder_] == &c)
        perFrameLate_[c.perFrameLateOrder_] = nullptr;
}

// Joining again appends to the end, so the component then updates after those already listed; if
// that happens during the Update step, it is first reached in the next frame. Leaving sets a null
// and flags the hole for Compact, because no destruction will do so.
void World::SetPerFrameUpdate(Component& c, bool on)
{
    const bool listed = c.perFrameOrder_ < perFrame_.size() && perFrame_[c.perFrameOrder_] == &c;
    c.perFrame_ = on;
    if (on && !listed && !c.IsDestroyed())
    {
        c.perFrameOrder_ = static_cast<std::uint32_t>(perFrame_.size());
        perFrame_.push_back(&c);
    }
    else if (!on && listed)
    {
        perFrame_[c.perFrameOrder_] = nullptr;
        c.perFrameOrder_ = ~0u;
        perFrameHoles_ = true;
    }
}

void World::DestroyComponentNow(Component& c)
{
    GameObject& go = c.gameObject();
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it == go.components_.end())
        return; // already gone
    // Routines and delayed calls stop before any callback, so nothing can resume on a component
    // whose OnDestroy has run. Only a component that woke gets OnDisable and OnDestroy, while the
    // listeners hear of each one.
    routines_.StopAllOf(&c);
    CancelInvokes(c, nullptr);
    NotifyDestroyed(c);
    if (c.awoken_)
    {
        DisableNow(c);
        c.OnDestroy();
    }
    // OnDestroy may have searched the object; take the component out only now.
    it = std::find_if(go.components_.begin(), go.components_.end(),
                      [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    ForgetQueued(c);
    std::unique_ptr<Component> owned = std::move(*it);
    go.components_.erase(it);
    ForgetComponent(c);
    --liveComponents_;
    needsCompaction_ = true;
    ReleaseSlot(c);
    graveyardComponents_.push_back(std::move(owned));
}

void World::DestroyNow(GameObject& go, bool topLevel)
{
    // order_ leads to the object's own entry, which is null once the object has moved to the
    // graveyard. A repeated call for the same object ends here.
    if (go.order_ >= objects_.size() || objects_[go.order_].get() != &go)
        return; // already gone
    // Children first to last, then this object's components.
    while (!go.transform_.children_.empty())
    {
        GameObject& child = go.transform_.children_.back()->gameObject();
        MarkRequested(child);
        DestroyNow(child, false);
    }
    // All components are marked and silenced before the first OnDestroy, so no handler sees a
    // sibling as alive, and no sibling's routine or delayed call is left to fire.
    for (std::size_t i = go.components_.size(); i-- > 0;)
    {
        Component* c = go.components_[i].get();
        MarkRequested(*c);
        routines_.StopAllOf(c);
        CancelInvokes(*c, nullptr);
        NotifyDestroyed(*c);
    }
    for (std::size_t i = 0; i < go.components_.size(); ++i)
    {
        Component* c = go.components_[i].get();
        if (c->awoken_)
        {
            DisableNow(*c);
            c->OnDestroy();
        }
    }
    NotifyDestroyed(go);
    for (auto& cp : go.components_)
    {
        Component* c = cp.get();
        ForgetComponent(*c);
        --liveComponents_;
        ForgetQueued(*c);
        ReleaseSlot(*c);
        graveyardComponents_.push_back(std::move(cp));
    }
    go.components_.clear();
    (void)topLevel;
    go.transform_.DetachFromParent();
    ReleaseSlot(go);
    --liveObjects_;
    needsCompaction_ = true;
    // Moving the pointer out leaves the null entry that the look-ups skip and Compact removes.
    // order_ must still be the right index here.
    graveyardObjects_.push_back(std::move(objects_[go.order_]));
}

// Turns due entries into ordinary requests. Tick calls it just before the destruction loop, so
// they are carried out in the same frame. Destroy only marks and queues, so the list isn't changed
// under the loop.
void World::ProcessDelayedDestroys()
{
    if (delayedDestroys_.empty())
        return;
    for (auto& d : delayedDestroys_)
    {
        if (d.object && time_.time + TimeEpsilon >= d.due)
        {
            if (IsHandleAlive(d.handle))
                Destroy(d.object);
            d.object = nullptr;
        }
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return d.object == nullptr; }),
                           delayedDestroys_.end());
}

// Frees the destroyed memory, components before the objects that owned them. No loop or caller may
// still use those pointers, hence the calls only at the end of Tick and of LoadSceneNow.
void World::FlushGraveyard()
{
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

// Must run while no loop is walking these lists, since members move. For A, null, B, C the write
// position stays behind after the hole: A keeps index 0, B goes from 2 to 1, C from 3 to 2, and
// the list shrinks to three. The index argument names the stored field that belongs to the list.
void World::Compact()
{
    // Drops the tombstones of a component list, keeping its order and each member's index. Members
    // before the first hole keep their index and are not touched: the lists hold every component.
    const auto compact = [](std::vector<Component*>& list, std::uint32_t Component::*index) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r)
            if (list[r])
            {
                if (w != r)
                {
                    list[r]->*index = static_cast<std::uint32_t>(w);
                    list[w] = list[r];
                }
                ++w;
            }
        list.resize(w);
    };
    if (!needsCompaction_)
    {
        // Only components that left the Update list while idle: that list alone has holes.
        if (perFrameHoles_)
            compact(perFrame_, &Component::perFrameOrder_);
        perFrameHoles_ = false;
        return;
    }
    needsCompaction_ = false;
    perFrameHoles_ = false;
    compact(components_, &Component::order_);
    compact(perFrame_, &Component::perFrameOrder_);
    compact(perFrameLate_, &Component::perFrameLateOrder_);
    std::size_t w = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r)
        if (objects_[r])
        {
            if (w != r)
            {
                objects_[r]->order_ = static_cast<std::uint32_t>(w);
                objects_[w] = std::move(objects_[r]);
            }
            ++w;
        }
    objects_.resize(w);
}

// Only roots qualify because SwitchScene decides by the root's flag and takes the whole tree with
// it. Descendants are flagged too, and children created later copy the flag from their parent.
void World::KeepAcrossScenes(GameObject* root)
{
    if (root == nullptr)
        return;
    if (root->transform().Parent() != nullptr)
    {
        Log::Warning("KeepAcrossScenes only works for root objects", root->Name());
        return;
    }
    std::vector<GameObject*> stack{root};
    while (!stack.empty())
    {
        GameObject* g = stack.back();
        stack.pop_back();
        g->keptAcrossScenes_ = true;
        for (Transform* ch : g->transform().Children())
            stack.push_back(&ch->gameObject());
    }
}

// ----- look-ups -----

GameObject* World::FindWithTag(std::string_view tag) const
{
    for (const auto& go : objects_)
        if (go && !go->destroyRequested_ && go->activeInHierarchy_ && go->tag_ == tag)
            return go.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->destroyRequested_ && go->activeInHierarchy_ && go->tag_ == tag)
            out.push_back(go.get());
    return out;
}

GameObject* World::FindByName(std::string_view name) const
{
    for (const auto& go : objects_)
        if (go && !go->destroyRequested_ && go->activeInHierarchy_ && go->name_ == name)
            return go.get();
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const
{
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->destroyRequested_ && go->transform().Parent() == nullptr)
            out.push_back(go.get());
    return out;
}

// ----- delayed calls -----

void World::ScheduleInvoke(Component& c, const std::string& name, float delay, float repeat)
{
    ScheduledInvoke inv{&c, name, time_.time + std::max(0.0f, delay), repeat, false};
    if (firingInvokes_)
        invokesAdded_.push_back(std::move(inv));
    else
        invokes_.push_back(std::move(inv));
}

// A null name cancels everything the component has scheduled. Entries are only marked dead, since
// FireInvokes may be working through indices into this list.
void World::CancelInvokes(const Component& c, const std::string* name)
{
    for (auto& inv : invokes_)
        if (inv.owner == &c && (!name || inv.name == *name))
            inv.dead = true;
    for (auto& inv : invokesAdded_)
        if (inv.owner == &c && (!name || inv.name == *name))
            inv.dead = true;
}

bool World::HasInvoke(const Component& c, const std::string* name) const
{
    auto match = [&](const ScheduledInvoke& inv) {
        return !inv.dead && inv.owner == &c && (!name || inv.name == *name);
    };
    return std::any_of(invokes_.begin(), invokes_.end(), match) ||
           std::any_of(invokesAdded_.begin(), invokesAdded_.end(), match);
}

void World::FireInvokes()
{
    if (invokes_.empty())
        return;
    firingInvokes_ = true;
    // Due calls fire in due order, then scheduling order.
    std::vector<std::size_t>& due = invokeScratch_;
    due.clear();
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].dead && time_.time + TimeEpsilon >= invokes_[i].due)
            due.push_back(i);
    std::stable_sort(due.begin(), due.end(),
                     [&](std::size_t a, std::size_t b) { return invokes_[a].due < invokes_[b].due; });
    for (std::size_t i : due)
    {
        ScheduledInvoke& inv = invokes_[i];
        if (inv.dead)
            continue;
        Component* owner = inv.owner;
        const std::function<void()>* fn = owner->FindInvokable(inv.name);
        // The next due time is settled before the call, so a cancel made inside it still wins, and
        // a one-shot no longer counts as pending. Repeats step from the old due time, not from
        // now, and fire at most once per frame: with a repeat of 0.1 first due at 0.1, a frame at
        // 0.25 calls once and leaves 0.2 as the next due time.
        if (inv.repeat > 0.0)
            inv.due += inv.repeat;
        else
            inv.dead = true;
        if (fn)
        {
            const std::function<void()> call = *fn; // the table may change inside the call
            call();
        }
    }
    firingInvokes_ = false;
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const ScheduledInvoke& s) { return s.dead; }),
                   invokes_.end());
    for (auto& a : invokesAdded_)
        if (!a.dead)
            invokes_.push_back(std::move(a));
    invokesAdded_.clear();
}

// ----- frame -----

void World::RunStarts()
{
    while (!pendingStarts_.empty())
    {
        pendingStartsScratch_.clear();
        pendingStartsScratch_.swap(pendingStarts_);
        for (Component* c : pendingStartsScratch_)
        {
            if (c == nullptr)
                continue;
            c->startQueued_ = false;
            if (c->IsDestroyed() || c->started_ || !c->enabled_ || !c->gameObject().ActiveInHierarchy())
                continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void World::Tick(float dt)
{
    if (inFrame_)
    {
        Log::Error("World.Tick called from inside a frame");
        return;
    }
    if (!std::isfinite(dt) || dt < 0.0f)
    {
        Log::Error(fmt::format("World.Tick: invalid frame time {}, using 0", dt));
        dt = 0.0f;
    }
    // The cap comes before scaling. With a maximum of 0.1 and a time scale of 2, a dt of 0.5 gives
    // an unscaled step of 0.1 and a scaled step of 0.2.
    if (dt > time_.maximumDeltaTime)
        dt = time_.maximumDeltaTime;
    current_ = this;
    inFrame_ = true;

    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    // Set before any step runs, so the scheduler works with this frame's times for whatever the
    // steps below start.
    routines_.scaledNow = time_.time;
    routines_.unscaledNow = time_.unscaledTime;
    routines_.frameNow = time_.frameCount;

    // 1. input, pause and resume
    RunFrameStep(FrameStep::Input);
    // 2. triggers
    RunFrameStep(FrameStep::Triggers);
    // 3. starts
    RunStarts();
    // 4. the UI's pointer pass
    RunFrameStep(FrameStep::UI);
    // 5. Update (only classes with per-frame work, still in creation order)
    for (std::size_t i = 0, n = perFrame_.size(); i < n; ++i)
    {
        Component* c = perFrame_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyRequested_ && c->owner_->activeInHierarchy_)
            c->Update();
    }
    // 6. routines
    routines_.ResumeDue(time_.time, time_.unscaledTime, time_.frameCount);
    // 7. LateUpdate
    for (std::size_t i = 0, n = perFrameLate_.size(); i < n; ++i)
    {
        Component* c = perFrameLate_[i];
        if (c && c->started_ && c->enabled_ && !c->destroyRequested_ && c->owner_->activeInHierarchy_)
            c->LateUpdate();
    }
    // 8. tweens and delayed calls
    RunFrameStep(FrameStep::Tweens);
    FireInvokes();
    // 9. cameras follow
    RunFrameStep(FrameStep::Cameras);
    // 10. rendering
    RunFrameStep(FrameStep::Render);
    // 11. end of frame
    routines_.ResumeEndOfFrame(time_.frameCount);
    ProcessDelayedDestroys();
    // Destructions requested by OnDestroy handlers are carried out in the same pass.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty())
    {
        // The queues are swapped out because an OnDestroy may request more, which the outer loop
        // then picks up. An entry that another destruction has already taken care of is recognised
        // and ignored by the two functions.
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps)
            if (c)
                DestroyComponentNow(*c);
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroyObjects_);
        for (GameObject* g : objs)
            if (g)
                DestroyNow(*g, true);
    }
    if (scenes_.HasPendingLoad())
    {
        // Copied and cleared first, so a load requested by the new scene's own set-up survives and
        // is handled at the end of the next frame.
        std::string next = scenes_.pending_;
        scenes_.pending_.clear();
        SwitchScene(next);
    }
    FlushGraveyard();
    Compact();
    // Cleared before the event, so its handlers run outside the frame and may call LoadSceneNow.
    inFrame_ = false;
    EventOnFrameEnd.Raise();
}

// Roots are collected and marked before any is destroyed, since OnDestroy handlers can change
// objects_. The active name and load time are set before the builder runs, so it sees the new
// scene. The loaded event follows Awake and OnEnable, while Start waits for the next Tick.
void World::SwitchScene(const std::string& name)
{
    // Everything not kept goes, as one destruction pass.
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (go && go->transform().Parent() == nullptr && !go->keptAcrossScenes_)
            roots.push_back(go.get());
    for (GameObject* r : roots)
        if (!r->destroyRequested_)
            MarkDestroyed(*r);
    for (GameObject* r : roots)
        DestroyNow(*r, true);
    // Pending delayed destructions of kept objects carry on in the new scene; entries whose object
    // has gone are dropped.
    std::vector<DelayedDestroy> keep;
    for (auto& d : delayedDestroys_)
        if (IsHandleAlive(d.handle))
            keep.push_back(d);
    delayedDestroys_.swap(keep);

    scenes_.active_ = name;
    time_.levelLoadTime = time_.time;
    auto it = scenes_.builders_.find(name);
    if (it != scenes_.builders_.end())
    {
        BeginBuild();
        it->second(*this);
        EndBuild();
    }
    scenes_.EventOnSceneLoaded.Raise(name);
}

// Refused inside a frame because it frees the graveyard and compacts the lists that the frame's
// loops are using. The name is checked before anything is destroyed, so a failed load leaves the
// present scene as it was.
bool World::LoadSceneNow(const std::string& name)
{
    if (inFrame_)
    {
        Log::Error("World.LoadSceneNow inside a frame; use SceneManager.Load");
        return false;
    }
    if (!scenes_.IsRegistered(name))
    {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", Log::Escaped(name)));
        return false;
    }
    current_ = this;
    SwitchScene(name);
    FlushGraveyard();
    Compact();
    return true;
}

// ----- shorthands -----

GameObject* CreateGameObject(std::string name, Transform* parent)
{
    return World::Current()->CreateGameObject(std::move(name), parent);
}
void Destroy(Object* object) { World::Current()->Destroy(object); }
void Destroy(Object* object, float delaySeconds) { World::Current()->Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { World::Current()->DestroyImmediate(object); }
GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return World::Current()->Instantiate(prefab, parent); }
void KeepAcrossScenes(GameObject* root) { World::Current()->KeepAcrossScenes(root); }

} // namespace Engine
