#pragma once
// Children stacked from the top down (see LinearLayoutGroup).

#include "engine/UI/LinearLayoutGroup.h"

namespace Engine::UI
{

class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace Engine::UI
