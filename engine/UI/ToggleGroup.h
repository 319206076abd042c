#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff one of
// them is always on: clicking the one that is on keeps it on, and at start the first toggle is
// turned on when none is (and only the first of several left on stays on).

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{

class Toggle;

class ToggleGroup : public Component
{
public:
    void Start() override;

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool a) { allowSwitchOff_ = a; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;
    void SetAllTogglesOff(bool notify = true);
    // The invariant above, applied now.
    void EnsureValidState();

    // Toggles join and leave through Toggle::SetGroup.
    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // Called by a toggle that turned on: the others turn off.
    void NotifyToggleOn(Toggle& t, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace Engine::UI
