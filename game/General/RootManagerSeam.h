#pragma once
// SEAM: what the game still asks of the root game manager's parts that are not built yet: its
// advertisement entry (with the advertisement service under it) and whether the lobby's game mode
// runs. The root manager itself, its profile and its other shortcuts are the real NGame.
// One per world (a world service), so tests stand the advertisement service in through Of. By
// default there is none: no advertisement is shown (asked, the entry answers false at once) and
// there is no lobby. The real parts replace the bodies and keep these names.
#include <functional>
#include <string>

namespace Engine
{
class GameObject;
class World;
} // namespace Engine

namespace Nemora
{

enum class EAdType : int
{
    INTER = 0,
    REWARDED = 1
};

class RootManagerSeam
{
  public:
    using AdResult = std::function<void(bool)>;
    using AdProvider = std::function<bool(EAdType, Engine::GameObject* Instigator, AdResult OnResult,
                                          const std::string& Placement)>;

    // Whether the advertisement entry has a root manager to go through.
    bool bPresent = false;
    // The advertisement service under the root manager; none answers false at once.
    AdProvider Ads;
    bool bLobbyMode = false; // a lobby game mode exists

    static RootManagerSeam& Of(Engine::World& World);
    // The current world's; there must be one.
    static RootManagerSeam& Current();

    // The root manager's advertisement entry: false (no callback) without a root manager or
    // without an advertisement service.
    bool ShowAD(EAdType Type, Engine::GameObject* Instigator, AdResult OnResult,
                const std::string& Placement);
};

} // namespace Nemora
