#pragma once
// The reward icon of the by-address reward group: the same flight as UIResVFX, on an icon made from
// a template instead of taken from a pool (it is released by address when it lands).

#include "framework/UI/UIResVFX/UIResVFX.h"

namespace Corvant
{

class UIResVFXAsync : public UIResVFX
{
};

} // namespace Corvant
