#pragma once
// Children in a row from the left (see LinearLayoutGroup).

#include "engine/UI/LinearLayoutGroup.h"

namespace Engine::UI
{

class HorizontalLayoutGroup : public LinearLayoutGroup
{
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace Engine::UI
