#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider, InputField). It follows the
// pointer (inside, pressed) and the selection, and shows its state by tinting its target graphic:
// Disabled when not interactable (its own flag, or a canvas group above says no), else Pressed
// while a press it took lasts (wherever the pointer went), else Selected, else Highlighted while
// the pointer is over it, else Normal. The target graphic defaults to a Graphic on the same object.
// A press on an interactable selectable selects it. Derived classes that override a pointer or
// selection moment call the base first.

#include "engine/Core/Object.h"
#include "engine/Render/Color.h"
#include "engine/UI/EventHandlers.h"

namespace Engine::UI
{

class Graphic;

enum class SelectionState : unsigned char
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled
};

struct ColorBlock
{
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool i);
    // Own flag, enabled, and every canvas group above allowing interaction.
    bool IsInteractable() const;

    // The graphic the state tint goes to: the one set, else a Graphic on the same object.
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& GetColors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    // false: the target graphic is left alone.
    bool TintEnabled() const { return tint_; }
    void SetTintEnabled(bool t);

    SelectionState CurrentState() const;
    bool IsPointerInside() const { return inside_; }
    bool IsPressed() const { return pressed_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    // Applies the state's tint to the target graphic.
    void RefreshVisual();

private:
    void ResolveTarget();

    bool interactable_ = true;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    ColorBlock colors_;
    bool tint_ = true;
    bool inside_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

} // namespace Engine::UI
