#pragma once
// Children stacked from the top down (see LinearLayoutGroup).

#include "UI/LinearLayoutGroup.h"

namespace Engine::UI
{

class VerticalLayoutGroup : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace Engine::UI
