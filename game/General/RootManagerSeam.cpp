#include "game/General/RootManagerSeam.h"

#include "engine/Core/World.h"

namespace Nemora
{

RootManagerSeam& RootManagerSeam::Of(Engine::World& World)
{
    return World.GetService<RootManagerSeam>();
}

RootManagerSeam& RootManagerSeam::Current()
{
    return Of(*Engine::World::Current());
}

bool RootManagerSeam::ShowAD(EAdType Type, Engine::GameObject* Instigator, AdResult OnResult,
                             const std::string& Placement)
{
    if (!bPresent || !Ads)
        return false;
    return Ads(Type, Instigator, std::move(OnResult), Placement);
}

} // namespace Nemora
