/*
 * Tracks member toggles and turns the others off when one comes on. Toggle::Set calls
 * NotifyToggleOn, which calls Set on the others; the chain ends there because the notifying toggle
 * is already on. The loops that switch toggles run over the copy made by Toggles, so a handler
 * that changes membership does not invalidate the iteration.
 */
#include "engine/UI/ToggleGroup.h"

#include <algorithm>

#include "engine/UI/Toggle.h"

namespace Engine::UI
{

void ToggleGroup::Start() { EnsureValidState(); }

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (Toggle* t = r.Get())
            out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (Toggle* t : Toggles())
        if (t->IsOn())
            return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool allow = allowSwitchOff_;
    // Lifted for the loop, or the last toggle to go off in an active group would switch itself
    // back on.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles())
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff_ = allow;
}

void ToggleGroup::EnsureValidState()
{
    // With several on, the earliest registered stays on; with none on and switching off
    // disallowed, the first registered is turned on.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1)
        NotifyToggleOn(*on.front(), true);
    if (!allowSwitchOff_ && on.empty())
    {
        const std::vector<Toggle*> all = Toggles();
        if (!all.empty())
            all.front()->SetIsOn(true);
    }
}

void ToggleGroup::RegisterToggle(Toggle& t)
{
    for (const Ref<Toggle>& r : toggles_)
        if (r.Get() == &t)
            return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t)
{
    // Entries whose toggle no longer resolves are dropped too.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& r) { return r.Get() == &t || !r.Get(); }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify)
{
    for (Toggle* t : Toggles())
    {
        if (t == &on || !t->IsOn())
            continue;
        notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    }
}

} // namespace Engine::UI
