#pragma once
// The optional tail behind a worm's last segment (pool tag "BP_PawnTail"): a segment kind with the
// same fields and follow step; it wears the skin's body mesh.
#include "game/Playground/Pawn/PawnBody.h"

namespace Nemora
{

class PawnTail : public PawnBody
{
};

} // namespace Nemora
