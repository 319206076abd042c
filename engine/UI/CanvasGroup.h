#pragma once
// Settings for a whole subtree of a canvas: its alpha multiplies the alpha of everything drawn
// below (nested groups multiply), `interactable` false makes every selectable below ignore input,
// `blocksRaycasts` false lets the pointer pass through every graphic below. With
// `ignoreParentGroups` the groups above stop counting from here down.

#include "engine/Core/Component.h"

namespace Engine::UI
{

class CanvasGroup : public Component
{
public:
    CanvasGroup() { MarkUIKind(UICanvasGroup); }
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool i) { ignoreParentGroups_ = i; }

    // Whether the enabled groups on the object and above allow interaction.
    static bool AllowsInteraction(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Engine::UI
