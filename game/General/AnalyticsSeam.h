#pragma once
// SEAM: the analytics wrapper's custom events as the game calls them, which a later issue connects
// to the analytics service. Until then each event is kept in an in-memory list on the world, in the
// order sent, so the match's "level_start" and "level_end" can be observed.
#include <map>
#include <string>
#include <vector>

namespace Engine
{
class World;
}

namespace Nemora
{

class AnalyticsSeam
{
public:
    struct FEvent
    {
        std::string Name;
        std::map<std::string, int> Parameters;
    };
    std::vector<FEvent> Events;

    static AnalyticsSeam& Of(Engine::World& World);
    static AnalyticsSeam& Current();

    void CustomEvent(const std::string& Name, const std::map<std::string, int>& Parameters, bool bSendToAll);
};

} // namespace Nemora
