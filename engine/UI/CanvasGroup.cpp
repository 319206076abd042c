#include "UI/CanvasGroup.h"

#include "Core/GameObject.h"

namespace Engine::UI
{

void CanvasGroup::SetAlpha(float a) { alpha_ = Math::Clamp01(a); }

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    for (const Transform* t = &object.transform(); t; t = t->Parent())
    {
        std::vector<CanvasGroup*> groups;
        t->gameObject().GetComponents(groups);
        bool stop = false;
        for (const CanvasGroup* g : groups)
        {
            if (!g->Enabled())
                continue;
            if (!g->interactable_)
                return false;
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop)
            break;
    }
    return true;
}

} // namespace Engine::UI
