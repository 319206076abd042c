#pragma once
// A small state machine for UI and effect animation, driven by named parameters: bools, ints and
// triggers (a trigger is a bool that the transition using it consumes). States have a name, an
// optional length in seconds (for exit times and the normalised time) and callbacks on enter, on
// exit and on every update; the game's own code (tweens, sprite swaps) is what a state plays.
// Transitions leave a state (or any state) for another when all their conditions hold and, with an
// exit time, once the state's normalised time reached it. Once per frame, in LateUpdate (after the
// game's updates and routines, so parameters set this frame count), the first transition that
// holds is taken, any-state ones first: the old state's exit, the new state's enter, then
// EventOnStateEntered. The first state added is the default, entered on enable.
//
// The enable flag is the component's: while disabled nothing is evaluated (parameters can still be
// set). Re-enabling restarts from the default state with the parameters back at their defaults,
// unless keepStateOnDisable. An unknown parameter name or state is logged and ignored.

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Engine::UI
{

enum class AnimatorConditionMode : unsigned char
{
    If,       // bool or trigger set
    IfNot,    // bool clear
    Equals,   // int ==
    NotEqual, // int !=
    Greater,  // int >
    Less      // int <
};

struct AnimatorCondition
{
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int threshold = 0;
};

class Animator : public Component
{
public:
    struct StateCallbacks
    {
        std::function<void()> onEnter;
        std::function<void()> onExit;
        std::function<void(float normalizedTime)> onUpdate;
    };

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Declarations (usually right after AddComponent).
    void AddBool(const std::string& name, bool initial = false);
    void AddInt(const std::string& name, int initial = 0);
    void AddTrigger(const std::string& name);
    // length <= 0: no length (normalised time stays 0, exit times never come).
    void AddState(const std::string& name, float length = 0.0f, StateCallbacks callbacks = {});
    void AddTransition(const std::string& from, const std::string& to, std::vector<AnimatorCondition> conditions,
                       float exitTime = -1.0f);
    void AddAnyStateTransition(const std::string& to, std::vector<AnimatorCondition> conditions,
                               bool canTransitionToSelf = false);
    void SetDefaultState(const std::string& name);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Enters a state at once (callbacks run), whatever the transitions say.
    void Play(const std::string& state);
    const std::string& CurrentState() const;
    bool IsInState(const std::string& name) const { return current_ >= 0 && CurrentState() == name; }
    float StateTime() const { return stateTime_; }
    float NormalizedTime() const;

    // Seconds of state time per second of frame time.
    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool UnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool u) { unscaled_ = u; }
    bool KeepStateOnDisable() const { return keepState_; }
    void SetKeepStateOnDisable(bool k) { keepState_ = k; }

    // Advances by dt seconds of state time and takes at most one transition (LateUpdate does it
    // with the frame's delta).
    void Evaluate(float dt);

    Event<const std::string&> EventOnStateEntered;

private:
    enum class ParamType : unsigned char
    {
        Bool,
        Int,
        Trigger
    };
    struct Parameter
    {
        std::string name;
        ParamType type = ParamType::Bool;
        int value = 0;
        int initial = 0;
    };
    struct State
    {
        std::string name;
        float length = 0.0f;
        StateCallbacks callbacks;
    };
    struct Transition
    {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<AnimatorCondition> conditions;
        float exitTime = -1.0f;
        bool toSelf = true;
    };

    Parameter* Find(const std::string& name, ParamType type, const char* what);
    const Parameter* Find(const std::string& name) const;
    int StateIndex(const std::string& name) const;
    bool Holds(const Transition& t) const;
    void Enter(int state);
    void ResetParameters();

    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int default_ = -1;
    int current_ = -1;
    float stateTime_ = 0.0f;
    float speed_ = 1.0f;
    bool unscaled_ = false;
    bool keepState_ = false;
};

} // namespace Engine::UI
