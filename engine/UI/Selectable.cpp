/*
 * Keeps a widget's pointer and selection flags and turns them into a tint on its target graphic.
 * Handlers change a flag and then call RefreshVisual, which derives the state afresh through
 * CurrentState. LateUpdate repeats this because a canvas group above can change the answer without
 * telling the widget.
 */
#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"

namespace Engine::UI
{

void Selectable::Awake() { ResolveTarget(); }

void Selectable::ResolveTarget()
{
    // Found late as well, for a graphic added after the selectable.
    // Asked every frame while none is found: graphics are told apart by their mark.
    if (!targetSet_ && !target_)
        for (const auto& c : gameObject().Components())
            if (c->HasUIKind(UIGraphic) && !c->IsDestroyed())
            {
                // The mark stands in for a type check, so a component carrying it must be a
                // Graphic.
                target_ = static_cast<Graphic*>(c.get());
                break;
            }
}

void Selectable::OnEnable() { RefreshVisual(); }

void Selectable::OnDisable()
{
    inside_ = false;
    pressed_ = false;
    if (Graphic* g = target_.Get(); g && tint_)
        g->SetStateTint(Colors::White);
}

void Selectable::LateUpdate() { RefreshVisual(); }

void Selectable::SetInteractable(bool i)
{
    interactable_ = i;
    if (!i)
    {
        pressed_ = false;
        // The selection is dropped only if this object holds it; another widget's selection is
        // left alone.
        if (auto* es = GetWorld().FindService<EventSystem>(); es && es->CurrentSelected() == &gameObject())
            es->SetSelected(nullptr);
    }
    RefreshVisual();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && Enabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g)
{
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = target_.Get(); old && old != g && tint_)
        old->SetStateTint(Colors::White);
    target_ = g;
    targetSet_ = true;
    RefreshVisual();
}

void Selectable::SetColors(const ColorBlock& c)
{
    colors_ = c;
    RefreshVisual();
}

void Selectable::SetTintEnabled(bool t)
{
    tint_ = t;
    // White is written here because RefreshVisual leaves the graphic alone once tinting is off.
    if (!t)
        if (Graphic* g = target_.Get())
            g->SetStateTint(Colors::White);
    RefreshVisual();
}

SelectionState Selectable::CurrentState() const
{
    // Disabled hides the other flags without clearing them: a selected widget locked by a canvas
    // group shows Selected again when unlocked, if it is still selected.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pressed_)
        return SelectionState::Pressed;
    if (selected_)
        return SelectionState::Selected;
    if (inside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshVisual()
{
    ResolveTarget();
    Graphic* g = target_.Get();
    if (!g || !tint_)
        return;
    Color c = colors_.normal;
    switch (CurrentState())
    {
    case SelectionState::Normal: c = colors_.normal; break;
    case SelectionState::Highlighted: c = colors_.highlighted; break;
    case SelectionState::Pressed: c = colors_.pressed; break;
    case SelectionState::Selected: c = colors_.selected; break;
    case SelectionState::Disabled: c = colors_.disabled; break;
    }
    g->SetStateTint(c * colors_.multiplier);
}

void Selectable::Select()
{
    if (!IsActiveAndEnabled())
        return;
    // selected_ is not set here; it follows from OnSelect.
    GetWorld().GetService<EventSystem>().SetSelected(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    // Set before selecting, so a refresh set off by the selection already shows Pressed.
    pressed_ = true;
    Select();
    RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // No interactable test here: a widget locked in mid-press must still let go of the press.
    pressed_ = false;
    RefreshVisual();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    inside_ = true;
    RefreshVisual();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    inside_ = false;
    RefreshVisual();
}

void Selectable::OnSelect()
{
    selected_ = true;
    RefreshVisual();
}

void Selectable::OnDeselect()
{
    selected_ = false;
    RefreshVisual();
}

} // namespace Engine::UI
