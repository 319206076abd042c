#pragma once
// The lobby's popups' object templates at their addresses, built in code: the settings popup (the
// four switches, the privacy and terms links and a close button) and the reward popup (the reward
// line and a claim button that closes it), each a full-screen popup with a dimming background and
// a card that punches in, released when its close ends. And the statistics popup, which the lobby
// screen places in its scene: the name, one line per statistic and a back button, kept on close.

#include "engine/Assets/Assets.h"

namespace Engine
{
class GameObject;
}

namespace Nemora
{

class UIUserStatsPanel;

class LobbyPanelTemplates
{
  public:
    static constexpr const char* SettingsPanelAddress = "Assets/Nemora/Prefabs/UI/Lobby/SettingsPanel.prefab";
    static constexpr const char* NewRewardPanelAddress = "Assets/Nemora/Prefabs/UI/Lobby/NewRewardPanel.prefab";
    // The statistics the popup shows, in its order; those shown as durations.
    static constexpr const char* StatKeys[] = {"Games", "BestScore", "BestTime", "TotalPlayTime", "Kills"};
    static constexpr const char* StatSidPrefix = "SID_STAT_";

    static void BuildSettingsPanel(Engine::GameObject& Root);
    static void BuildNewRewardPanel(Engine::GameObject& Root);
    // The statistics popup under Parent, hidden.
    static UIUserStatsPanel* BuildStatsPanel(Engine::GameObject& Parent);
    // Both templates and the lobby's pictures (those already registered are left alone).
    static void Register(Engine::Assets& Assets, bool bPixels);
};

} // namespace Nemora
