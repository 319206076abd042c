#pragma once
// An on/off widget. A click on an interactable toggle flips it; SetIsOn does the same from code.
// The graphic (a checkmark) is enabled while on. In an enabled group the group's rules apply (see
// ToggleGroup). EventOnValueChanged is raised with the new value whenever it changes, unless set
// without notification.

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI
{

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    void Awake() override;
    void OnDestroy() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* g);

    Event<bool> EventOnValueChanged;

    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void RefreshGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

} // namespace Engine::UI
