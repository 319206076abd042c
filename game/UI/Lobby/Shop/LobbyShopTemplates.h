#pragma once
// The lobby's shop and rate-the-app pieces, built in code: the hot-deals card (the power-up deal
// with its icon, price and buy button; the supply box with its countdown or its open-for-a-video
// button) and the daily-gift card (its video button and two hidden box views) in the screen's left
// column under the nickname card; the rate-the-app popup and the open-box-now popup at their
// addresses; and the shop's own pictures. AddLobbyShop places all of it in the lobby scene: the
// loot-box controller with its reward roller, started and ticking before the widgets start, the
// grant of what an opened box rolls, the advertisement buttons wired to their widgets, and the
// rate-the-app controller the lobby's game mode asks.

#include <string>

namespace Engine
{
class Assets;
class World;
} // namespace Engine

namespace Corvant
{
class LootBoxController;
}

namespace Nemora
{

class LobbyGameMode;
class NemoraRateUsController;
class UIDailyGifts;
class UIHotDeals;
class UILobby;

class LobbyShopTemplates
{
  public:
    static constexpr const char* ArtPrefix = "Assets/Nemora/Art/UI/Lobby/Shop/";
    static constexpr const char* RateUsPanelAddress = "Assets/Nemora/Prefabs/UI/Lobby/UIRateUs.prefab";
    static constexpr const char* OpenBoxNowPanelAddress =
        "Assets/Nemora/Prefabs/UI/Lobby/UIOpenBoxNowPanel.prefab";
    static constexpr const char* SupplyBoxPlacement = "lobby_supply_box";
    static constexpr const char* DailyGiftPlacement = "lobby_daily_gift";
    static constexpr const char* HotDealsName = "UIHotDeals";
    static constexpr const char* DailyGiftsName = "UIDailyGifts";
    static constexpr const char* BuyButtonName = "BuyButton";
    static constexpr const char* OpenBoxButtonName = "OpenBoxButton";
    static constexpr const char* LengthButtonName = "LengthButton";

    // "Box", "Gift", "Boost", "Video" or "Star": the shop's pictures.
    static std::string ArtAddress(const std::string& Name);
    // The shop's pictures and both popups (those already registered are left alone).
    static void Register(Engine::Assets& Assets, bool bPixels);

    struct Parts
    {
        UIHotDeals* HotDeals = nullptr;
        UIDailyGifts* DailyGifts = nullptr;
        Corvant::LootBoxController* LootBoxes = nullptr;
        NemoraRateUsController* RateUs = nullptr;
    };
    // Builds the shop on the lobby screen and wires it to the game mode (its rate-the-app
    // controller). The screen's panels layer stays above the cards.
    static Parts AddLobbyShop(Engine::World& World, UILobby& Screen, LobbyGameMode& Mode);
};

} // namespace Nemora
