/*
 * Runs a state machine whose states, transitions and parameters are found by name and kept in
 * vectors. LateUpdate scales the frame delta and hands it to Evaluate, which runs the current
 * state's update callback, tests transitions with Holds and moves through Enter, the one place
 * that switches to a new state. A current index of -1 means no state is entered, and most of the
 * code checks for it before indexing. User callbacks may call back into the animator, so values
 * needed after a callback are copied or checked again.
 */
#include "engine/UI/Animator.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine::UI
{

namespace
{
// CurrentState returns a reference, so it needs an object that outlives the call when no state is
// entered.
const std::string kNoState;
}

void Animator::OnEnable()
{
    // Resumes the kept state where it stopped: no enter callback, and parameters and state time
    // stay as they were. A first enable has no current state yet and falls through to the default.
    if (keepState_ && current_ >= 0)
        return;
    ResetParameters();
    if (default_ >= 0)
        Enter(default_);
}

void Animator::OnDisable()
{
    if (keepState_)
        return;
    // The state is dropped without running its exit callback, and with -1 here the next Enter will
    // not run it either.
    current_ = -1;
    stateTime_ = 0.0f;
}

void Animator::LateUpdate()
{
    const FrameTime& t = GetWorld().GetTime();
    Evaluate((unscaled_ ? t.unscaledDeltaTime : t.deltaTime) * speed_);
}

void Animator::ResetParameters()
{
    for (Parameter& p : parameters_)
        p.value = p.initial;
}

void Animator::AddBool(const std::string& name, bool initial)
{
    if (Find(name))
    {
        Log::Warning(fmt::format("Animator: parameter '{}' declared twice", name), Name());
        return;
    }
    // The value is stored twice, as the current value and as the one ResetParameters restores.
    parameters_.push_back(Parameter{name, ParamType::Bool, initial ? 1 : 0, initial ? 1 : 0});
}

void Animator::AddInt(const std::string& name, int initial)
{
    if (Find(name))
    {
        Log::Warning(fmt::format("Animator: parameter '{}' declared twice", name), Name());
        return;
    }
    parameters_.push_back(Parameter{name, ParamType::Int, initial, initial});
}

void Animator::AddTrigger(const std::string& name)
{
    if (Find(name))
    {
        Log::Warning(fmt::format("Animator: parameter '{}' declared twice", name), Name());
        return;
    }
    parameters_.push_back(Parameter{name, ParamType::Trigger, 0, 0});
}

void Animator::AddState(const std::string& name, float length, StateCallbacks callbacks)
{
    // Names must stay unique, because StateIndex returns the first match and a second state of
    // that name could never be reached.
    if (StateIndex(name) >= 0)
    {
        Log::Warning(fmt::format("Animator: state '{}' added twice", name), Name());
        return;
    }
    states_.push_back(State{name, length, std::move(callbacks)});
    if (default_ < 0)
    {
        // Only the first state gets here, unless nothing has set a default yet; later states leave
        // the default alone.
        default_ = static_cast<int>(states_.size()) - 1;
        // Declared on an enabled, awake animator: the machine starts now.
        if (current_ < 0 && WasAwoken() && IsActiveAndEnabled())
            Enter(default_);
    }
}

// Names are resolved to indices now, so both states must be added before the transition. States
// are only ever appended, which keeps those indices valid.
void Animator::AddTransition(const std::string& from, const std::string& to, std::vector<AnimatorCondition> conditions,
                             float exitTime)
{
    const int f = StateIndex(from);
    const int t = StateIndex(to);
    if (f < 0 || t < 0)
    {
        Log::Error(fmt::format("Animator: transition '{}' -> '{}' names an unknown state", from, to), Name());
        return;
    }
    transitions_.push_back(Transition{f, t, std::move(conditions), exitTime, true});
}

void Animator::AddAnyStateTransition(const std::string& to, std::vector<AnimatorCondition> conditions,
                                     bool canTransitionToSelf)
{
    const int t = StateIndex(to);
    if (t < 0)
    {
        Log::Error(fmt::format("Animator: transition to unknown state '{}'", to), Name());
        return;
    }
    // A source of -1 matches any current state, and the negative exit time switches the exit time
    // test off in Holds.
    transitions_.push_back(Transition{-1, t, std::move(conditions), -1.0f, canTransitionToSelf});
}

void Animator::SetDefaultState(const std::string& name)
{
    const int s = StateIndex(name);
    if (s < 0)
    {
        Log::Error(fmt::format("Animator: no state '{}'", name), Name());
        return;
    }
    // The running state is not left; the new default is entered at the next enable that does not
    // resume a kept state.
    default_ = s;
}

const Animator::Parameter* Animator::Find(const std::string& name) const
{
    for (const Parameter& p : parameters_)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Lookup for the setters: an unknown name or a wrong type is logged and gives null, which they
// skip. The overload without a type stays silent, so getters and conditions can probe every frame.
Animator::Parameter* Animator::Find(const std::string& name, ParamType type, const char* what)
{
    for (Parameter& p : parameters_)
    {
        if (p.name != name)
            continue;
        if (p.type != type)
        {
            Log::Warning(fmt::format("Animator: parameter '{}' is not a {}", name, what), Name());
            return nullptr;
        }
        return &p;
    }
    Log::Warning(fmt::format("Animator: parameter '{}' does not exist", name), Name());
    return nullptr;
}

int Animator::StateIndex(const std::string& name) const
{
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::SetBool(const std::string& name, bool value)
{
    if (Parameter* p = Find(name, ParamType::Bool, "bool"))
        p->value = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const
{
    const Parameter* p = Find(name);
    // Triggers read as bools here, true while set and not yet consumed; an int or an unknown name
    // gives false.
    return p && p->type != ParamType::Int && p->value != 0;
}

void Animator::SetInteger(const std::string& name, int value)
{
    if (Parameter* p = Find(name, ParamType::Int, "int"))
        p->value = value;
}

int Animator::GetInteger(const std::string& name) const
{
    const Parameter* p = Find(name);
    return p && p->type == ParamType::Int ? p->value : 0;
}

void Animator::SetTrigger(const std::string& name)
{
    if (Parameter* p = Find(name, ParamType::Trigger, "trigger"))
        p->value = 1;
}

void Animator::ResetTrigger(const std::string& name)
{
    if (Parameter* p = Find(name, ParamType::Trigger, "trigger"))
        p->value = 0;
}

bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

const std::string& Animator::CurrentState() const
{
    // The reference points into the state table, so a later AddState may invalidate it; copy the
    // name to keep it.
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

float Animator::NormalizedTime() const
{
    if (current_ < 0)
        return 0.0f;
    const float length = states_[static_cast<std::size_t>(current_)].length;
    // Not clamped: with a length of 0.5 and 0.75 seconds in the state the result is 1.5, so update
    // callbacks can see values above 1.
    return length > 0.0f ? stateTime_ / length : 0.0f;
}

void Animator::Play(const std::string& state)
{
    const int s = StateIndex(state);
    if (s < 0)
    {
        Log::Error(fmt::format("Animator: no state '{}'", state), Name());
        return;
    }
    Enter(s);
}

// Entering the current state again is allowed and runs both its exit and enter callbacks. The
// index and time are set before the enter callback, so that callback already sees the new state.
void Animator::Enter(int state)
{
    // Callbacks are copied before they run: they may declare states, which moves the table.
    if (current_ >= 0)
        if (const auto exit = states_[static_cast<std::size_t>(current_)].callbacks.onExit)
            exit();
    current_ = state;
    stateTime_ = 0.0f;
    // Copied for the event below, since the enter callback may add states and move the table.
    const std::string name = states_[static_cast<std::size_t>(state)].name;
    if (const auto enter = states_[static_cast<std::size_t>(state)].callbacks.onEnter)
        enter();
    EventOnStateEntered.Raise(name);
}

// Expects a current state, which Evaluate guarantees. With no conditions and no exit time, a
// transition holds at once.
bool Animator::Holds(const Transition& t) const
{
    if (t.from >= 0 && t.from != current_)
        return false;
    if (t.from < 0 && !t.toSelf && t.to == current_)
        return false;
    if (t.exitTime >= 0.0f)
    {
        const float length = states_[static_cast<std::size_t>(current_)].length;
        // With a length of 2 and an exit time of 0.5, the transition is held back until one second
        // has passed in the state.
        if (length <= 0.0f || stateTime_ < t.exitTime * length)
            return false;
    }
    for (const AnimatorCondition& c : t.conditions)
    {
        const Parameter* p = Find(c.parameter);
        // A missing parameter fails the condition whatever its mode, IfNot and NotEqual included.
        if (!p)
            return false;
        switch (c.mode)
        {
        case AnimatorConditionMode::If:
            if (p->value == 0)
                return false;
            break;
        case AnimatorConditionMode::IfNot:
            if (p->value != 0)
                return false;
            break;
        case AnimatorConditionMode::Equals:
            if (p->value != c.threshold)
                return false;
            break;
        case AnimatorConditionMode::NotEqual:
            if (p->value == c.threshold)
                return false;
            break;
        case AnimatorConditionMode::Greater:
            if (p->value <= c.threshold)
                return false;
            break;
        case AnimatorConditionMode::Less:
            if (p->value >= c.threshold)
                return false;
            break;
        }
    }
    return true;
}

void Animator::Evaluate(float dt)
{
    if (current_ < 0)
        return;
    stateTime_ += dt;
    if (const auto update = states_[static_cast<std::size_t>(current_)].callbacks.onUpdate)
        update(NormalizedTime());
    // The update callback may have disabled the animator, and OnDisable then clears the state.
    if (current_ < 0)
        return;
    // Any-state transitions first, then those from the current state, each in the order added.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const Transition& t : transitions_)
        {
            // Pass 0 keeps only transitions with a negative source, pass 1 only the rest.
            if ((pass == 0) != (t.from < 0) || !Holds(t))
                continue;
            // Only the triggers named by the taken transition are consumed; others stay set for
            // later frames. Clearing them before Enter means a callback that sets the trigger
            // again is not undone.
            for (const AnimatorCondition& c : t.conditions)
                for (Parameter& p : parameters_)
                    if (p.name == c.parameter && p.type == ParamType::Trigger)
                        p.value = 0;
            const int to = t.to;
            Enter(to);
            // Stops after one transition, and must, because callbacks run by Enter may add
            // transitions and invalidate the loop's iterators.
            return;
        }
    }
}

} // namespace Engine::UI
