/*
 * Keeps the derived active flag and the kept-across-scenes mark in step with the transform tree.
 * SetActive and OnParentChanged first let RefreshActiveInHierarchy update the flags and collect
 * the objects that flipped, and only then notify the World, so its handlers see a tree that is
 * already consistent. Without a World the flags still change, but nobody is told.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine
{

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer)
{
    // Valid layers are 0 to 31; anything else is logged and the old layer stays.
    if (layer < 0 || layer >= 32)
    {
        Log::Error(fmt::format("Layer {} is out of range", layer), name_);
        return;
    }
    layer_ = layer;
}

bool GameObject::IsKeptAcrossScenes() const { return keptAcrossScenes_; }

void GameObject::Attach(std::unique_ptr<Component> c)
{
    // Taken before the move empties c; the component itself stays at the same heap address, so ref
    // remains valid. The owner is set before the World hears of the component.
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    if (World* w = world_)
        w->OnComponentAdded(ref);
}

void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed)
{
    const Transform* p = transform_.Parent();
    const bool now = activeSelf_ && (p == nullptr || p->gameObject().activeInHierarchy_);
    // Children depend on this object only through this flag, so if it did not flip, the subtree
    // below cannot have changed and the walk stops.
    if (now != activeInHierarchy_)
    {
        activeInHierarchy_ = now;
        changed.push_back(this);
        for (Transform* ch : transform_.Children())
            ch->gameObject().RefreshActiveInHierarchy(changed);
    }
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(changed);
    if (IsDestroyed() || world_ == nullptr)
        return;
    // Parents before children, as the hierarchy is walked.
    for (GameObject* g : changed)
    {
        // A notification earlier in the loop may have destroyed this object.
        if (g->IsDestroyed())
            continue;
        world_->ActivationChanged(*g, g->activeInHierarchy_);
    }
}

void GameObject::OnParentChanged()
{
    std::vector<GameObject*> changed;
    RefreshActiveInHierarchy(changed);
    const Transform* p = transform_.Parent();
    if (p && p->gameObject().keptAcrossScenes_ && !keptAcrossScenes_)
    {
        // The mark is stored per object, so joining a kept parent must set it on the whole
        // subtree.
        std::vector<GameObject*> stack{this};
        while (!stack.empty())
        {
            GameObject* g = stack.back();
            stack.pop_back();
            g->keptAcrossScenes_ = true;
            for (Transform* ch : g->transform().Children())
                stack.push_back(&ch->gameObject());
        }
    }
    else if (p == nullptr || !p->gameObject().keptAcrossScenes_)
    {
        // A child taken out of a kept tree belongs to the scene again (roots keep their own mark).
        if (p != nullptr)
        {
            std::vector<GameObject*> stack{this};
            while (!stack.empty())
            {
                GameObject* g = stack.back();
                stack.pop_back();
                g->keptAcrossScenes_ = false;
                for (Transform* ch : g->transform().Children())
                    stack.push_back(&ch->gameObject());
            }
        }
    }
    if (IsDestroyed() || world_ == nullptr)
        return;
    for (GameObject* g : changed)
        if (!g->IsDestroyed())
            world_->ActivationChanged(*g, g->activeInHierarchy_);
}

} // namespace Engine
