#pragma once
// The lobby screen's layout, built in code for the "Lobby" scene: a screen canvas scaled by the
// window's shorter side (a landscape desktop window and a portrait phone window see the same
// control sizes), with
//   the touch area over the whole screen, behind everything, where the preview worm is turned and
//   tapped;
//   the nickname card in the top-left corner (the field the screen and the game mode share), the
//   soft-currency counter in the top-right corner with the settings and statistics buttons under
//   it, and the play button at the bottom centre, gently pulsing from a second after arrival;
//   the panels' layer over them (the statistics popup placed there, hidden; spawned popups and
//   toasts go there too), and the scene's curtain last, over everything, up on arrival.
// The play button is UILobby::PlayButton, an Engine::UI::Button named PlayButtonName.

namespace Engine
{
class World;
}

namespace Nemora
{

class LobbyTouchArea;
class UILoaderBetween;
class UILobby;

class LobbyScreen
{
  public:
    static constexpr float ReferenceSide = 720.0f;
    static constexpr const char* CanvasName = "UILobby";
    static constexpr const char* PlayButtonName = "PlayButton";
    static constexpr const char* SettingsButtonName = "SettingsButton";
    static constexpr const char* StatsButtonName = "StatsButton";
    static constexpr const char* NameFieldName = "NameField";
    static constexpr const char* TouchAreaName = "PreviewTouchArea";
    static constexpr float PlayPulseDelay = 1.0f;

    struct Parts
    {
        UILobby* Screen = nullptr;
        UILoaderBetween* Curtain = nullptr;
        LobbyTouchArea* TouchArea = nullptr;
    };
    // Builds the canvas with the screen and its widgets wired to it.
    static Parts Build(Engine::World& World);
};

} // namespace Nemora
