#pragma once
// The match panels' object templates, built in code with generated art: the revive offer, the
// match result and the goal result, each a full-screen popup (dimming background, a card that
// punches in, its labels and buttons) that starts hidden and is kept on close. The match screen
// instantiates each once under its canvas and shows it again and again.

#include "engine/Assets/Assets.h"

namespace Nemora
{

class MatchPanelTemplates
{
  public:
    static constexpr const char* RevivePanelAddress =
        "Assets/Nemora/Prefabs/UI/Playground/RevivePanel.prefab";
    static constexpr const char* GameOverPanelAddress =
        "Assets/Nemora/Prefabs/UI/Playground/UIGameOverPanel.prefab";
    static constexpr const char* TaskResultPanelAddress =
        "Assets/Nemora/Prefabs/UI/Playground/UITaskResultPanel.prefab";
    // Generated pictures: "Assets/Nemora/Art/UI/Panels/" + name + ".png" for Card, Pill, Disc, Ring,
    // Check and Cross.
    static constexpr const char* ArtPrefix = "Assets/Nemora/Art/UI/Panels/";
};

struct MatchPanelArtOptions
{
    bool generatePixels = true; // off headless: sizes only
};

void RegisterMatchPanelTemplates(Engine::Assets& assets, const MatchPanelArtOptions& options = {});

} // namespace Nemora
