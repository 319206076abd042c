#pragma once
// A scene object: name, tag, layer, its own active flag and the derived active-in-hierarchy, a
// Transform and its components. Objects are created through the World (World::CreateGameObject or
// Engine::CreateGameObject) and owned by it.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

namespace Engine
{

class GameObject final : public Object
{
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component. Outside a template or scene build it wakes at once when the object is
    // active; inside one it wakes when the build ends, after every component of the build exists.
    template <class T, class... A> T* AddComponent(A&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->perFrame_ = MayRunUpdate<T>();
        static_cast<Component*>(raw)->perFrameLate_ = MayRunLateUpdate<T>();
        Attach(std::move(c));
        return raw;
    }

    template <class T> T* GetComponent() const
    {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth-first in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* ch : transform_.Children())
            if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return;
        if (IsDestroyed())
            return;
        GetComponents(out);
        for (Transform* ch : transform_.Children())
            ch->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then up the parent chain.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Transform* t = &transform_; t; t = t->Parent())
        {
            const GameObject& g = t->gameObject();
            if (!includeInactive && !g.activeInHierarchy_)
                continue;
            if (T* c = g.GetComponent<T>())
                return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    bool IsKeptAcrossScenes() const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);

    // Layer and activity first, beside the object's handle: what the frame loop and the trigger sync
    // read of every object.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossScenes_ = false;
    std::uint32_t order_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const { return owner_->transform(); }
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return owner_->GetComponentInParent<T>(includeInactive);
}

} // namespace Engine
