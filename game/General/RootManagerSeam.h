#pragma once
// SEAM: what the game still asks of the root game manager's parts that are not built yet: whether
// the lobby's game mode runs. The root manager itself, its profile, its shortcuts and its
// advertisement entry are the real NGame.
// One per world (a world service), so tests stand a lobby in through Of. By default there is no
// lobby. The real part replaces it and keeps the name.

namespace Engine
{
class World;
} // namespace Engine

namespace Nemora
{

class RootManagerSeam
{
  public:
    bool bLobbyMode = false; // a lobby game mode exists

    static RootManagerSeam& Of(Engine::World& World);
    // The current world's; there must be one.
    static RootManagerSeam& Current();
};

} // namespace Nemora
