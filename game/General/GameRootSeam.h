#pragma once
// SEAM: what the arena asks of the root game manager, which a later issue provides (presence, the
// level index, the profile's "Games" statistic and match statistics, advertisements, the lobby).
// It is a per-world service so tests can stand a root manager in. By default there is none, and
// every answer is the one the arena gives without it: the arena keeps its level index itself, sends
// no analytics, updates no statistics and shows no advertisement. The later issue replaces the
// bodies with calls on the real manager and keeps these names.
#include <functional>
#include <string>
#include <vector>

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

class GameRootSeam
{
public:
    using AdResult = std::function<void(bool)>;
    using AdProvider =
        std::function<bool(EAdType, Engine::GameObject* Instigator, AdResult OnResult, const std::string& Placement)>;

    // Whether the root game manager exists.
    bool bPresent = false;
    int CurrentLevelIndex = 1;
    int GamesStat = 0; // the profile statistic "Games"
    // (score, whole seconds) for every GameOver_UpdateStats call, in order; each also counts a game.
    std::vector<std::pair<int, int>> StatsUpdates;
    // The advertisement service under the root manager; none answers false at once.
    AdProvider Ads;
    int LobbyLoads = 0;
    // The skin the player's profile has equipped ("" when none is known).
    std::string ActiveSkin;

    static GameRootSeam& Of(Engine::World& World);
    static GameRootSeam& Current();

    // The root manager's advertisement entry: false (no callback) without a root manager or
    // without an advertisement service.
    bool ShowAD(EAdType Type, Engine::GameObject* Instigator, AdResult OnResult, const std::string& Placement);
    void GameOver_UpdateStats(int Score, int Seconds);
    // Loads the scene "Lobby" (logged when no such scene is registered).
    void LoadLobby();
};

} // namespace Nemora
