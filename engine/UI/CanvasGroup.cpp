#include "engine/UI/CanvasGroup.h"

#include "engine/Core/GameObject.h"

namespace Engine::UI
{

void CanvasGroup::SetAlpha(float a) { alpha_ = Math::Clamp01(a); }

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    for (const Transform* t = &object.transform(); t; t = t->Parent())
    {
        // Every selectable asks this every frame: groups are told apart by their mark, in place.
        bool stop = false;
        for (const auto& c : t->gameObject().Components())
        {
            if (!c->HasUIKind(UICanvasGroup) || c->IsDestroyed())
                continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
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
