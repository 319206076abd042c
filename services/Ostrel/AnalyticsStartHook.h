#pragma once
// How the mediation driver starts analytics without knowing the analytics wrapper: the wrapper's
// manager fills this per-world slot when it registers and empties it when it goes. Exists answers
// whether an analytics manager is registered; AutoInit starts it when its own auto-start setting is
// on (and does nothing otherwise).
#include <functional>

namespace Engine
{
class World;
}

namespace Ostrel
{

class AnalyticsStartHook
{
  public:
    std::function<bool()> Exists;
    std::function<void()> AutoInit;

    static AnalyticsStartHook& Of(Engine::World& World);
};

} // namespace Ostrel
