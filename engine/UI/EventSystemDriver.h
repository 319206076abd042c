#pragma once
// Runs the world's EventSystem in the update step, in this component's place in the update order
// (creation order). EventSystem::EnsureDriver makes the one driver a world needs.

#include "engine/Core/Component.h"

namespace Engine::UI
{

class EventSystemDriver : public Component
{
public:
    void Update() override;
};

} // namespace Engine::UI
