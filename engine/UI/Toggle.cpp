/*
 * Holds an on/off state, mirrors it onto a graphic and lets a group overrule it. Clicks and
 * setters go through Set, which stores the state, consults the group, refreshes the graphic and
 * then raises the event. Joining a group while on turns the group's other toggles off.
 */
#include "engine/UI/Toggle.h"

#include "engine/UI/Graphic.h"
#include "engine/UI/ToggleGroup.h"

namespace Engine::UI
{

void Toggle::Awake()
{
    Selectable::Awake();
    RefreshGraphic();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = group_.Get())
        g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = group_.Get())
        old->UnregisterToggle(*this);
    group_ = group;
    if (group)
    {
        group->RegisterToggle(*this);
        if (isOn_)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetCheckGraphic(Graphic* g)
{
    graphic_ = g;
    RefreshGraphic();
}

void Toggle::RefreshGraphic()
{
    if (Graphic* g = graphic_.Get())
        g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify)
{
    const bool before = isOn_;
    // Stored before the group is asked, so AnyTogglesOn no longer counts this toggle when it is
    // switching off.
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled())
    {
        // A group that may not be left empty takes this one back on when it was the last.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff()))
        {
            isOn_ = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    RefreshGraphic();
    // A refused switch-off ends where it began, so it raises nothing.
    if (notify && isOn_ != before)
        EventOnValueChanged.Raise(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

} // namespace Engine::UI
