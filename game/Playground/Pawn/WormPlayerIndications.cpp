#include "Playground/Pawn/WormPlayerIndications.h"

namespace Nemora
{

void WormPlayerIndications::BeginPlay(bool /*bPlayer*/, Pawn* /*Worm*/) {}

} // namespace Nemora
