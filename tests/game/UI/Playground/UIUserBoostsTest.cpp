/*
 * Checks the bar of usable power-ups: which slots it builds, what amount they show and what a tap
 * does. The bar reads its stock when the match starts, so a profile or a lobby game mode has to be
 * set up before Start. After that the slots follow changes of amount, but the set of slots stays
 * as it was. Taps go straight to OnBoostClick, and a tick then lets the effect begin on the worm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{

// Goes through the children of the bar's parent object in order, so an index here is the slot's
// place on screen; children without a view are skipped.
std::vector<Nemora::UIBoostView*> Slots(Nemora::UIUserBoosts& Bar)
{
    std::vector<Nemora::UIBoostView*> out;
    for (Engine::Transform* child : Bar.Parent->transform().Children())
        if (auto* view = child->gameObject().GetComponent<Nemora::UIBoostView>())
            out.push_back(view);
    return out;
}

std::vector<std::string> UIDs(Nemora::UIUserBoosts& Bar)
{
    std::vector<std::string> out;
    for (Nemora::UIBoostView* view : Slots(Bar))
        out.push_back(view->UID());
    return out;
}

// Expects the Button on the same object as the view.
bool Reacts(Nemora::UIBoostView& View)
{
    return View.gameObject().GetComponent<Engine::UI::Button>()->Interactable();
}

} // namespace

TEST_F(HudTest, WithoutARootManagerTheBarOffersFiveBoostsOfTenThatApplyWithoutSpending)
{
    Start();
    Nemora::UIUserBoosts& bar = *Screen().UserBoosts.Get();
    EXPECT_EQ(UIDs(bar), (std::vector<std::string>{"SpeedUp", "CameraFOVInc", "PickupRadiusInc",
                                                   "Invulnerability", "FreezeAll"}));
    Nemora::UIBoostView& speed = *Slots(bar)[0];
    EXPECT_EQ(speed.AmountLabel->Text(), "10");
    EXPECT_TRUE(speed.MainImage->GetSprite()) << "the icon loaded";
    speed.OnBoostClick();
    Tick();
    EXPECT_TRUE(Runs("SpeedUp"));
    // Without a profile there is nothing to spend from, so the amount stays at 10 and the slot
    // stays usable.
    EXPECT_EQ(speed.AmountLabel->Text(), "10");
    EXPECT_TRUE(Reacts(speed));
}

TEST_F(HudTest, WithAProfileTheBarFollowsTheStockSpendsOneItemPerTapAndAnEmptySlotStopsReacting)
{
    std::shared_ptr<Corvant::ItemStore> stock = GiveProfile({{"Invulnerability", 2}, {"SpeedUp", 1}});
    Start();
    Nemora::UIUserBoosts& bar = *Screen().UserBoosts.Get();
    ASSERT_EQ(UIDs(bar), (std::vector<std::string>{"Invulnerability", "SpeedUp"})) << "the stock's order";
    Nemora::UIBoostView& speed = *Slots(bar)[1];
    EXPECT_EQ(speed.AmountLabel->Text(), "1");

    speed.OnBoostClick();
    Tick();
    EXPECT_TRUE(Runs("SpeedUp"));
    // The item remains in the store with amount 0 instead of being removed, so Get still finds it.
    EXPECT_EQ(stock->Get("Powerup", "SpeedUp")->Amount, 0);
    EXPECT_EQ(speed.AmountLabel->Text(), "0");
    EXPECT_FALSE(Reacts(speed));

    // An empty slot applies nothing, and a later grant shows but does not bring it back.
    const std::size_t running = PlayerWorm().Effects->AllEffects.size();
    // Calling the handler directly goes past the disabled button, so this tests the slot's own
    // refusal at amount 0.
    speed.OnBoostClick();
    Tick();
    EXPECT_EQ(PlayerWorm().Effects->AllEffects.size(), running);
    stock->Add(Corvant::Item("Powerup", "SpeedUp", 1), true);
    EXPECT_EQ(speed.AmountLabel->Text(), "1");
    EXPECT_FALSE(Reacts(speed));

    // A power-up the stock did not hold at start gets no slot.
    stock->Add(Corvant::Item("Powerup", "CameraFOVInc", 3), true);
    EXPECT_EQ(Slots(bar).size(), 2u);
    // The lookup goes by slots, not by stock: three of these are in the store, yet there is no
    // position to return.
    EXPECT_EQ(bar.GetPowerUpPosTransform("CameraFOVInc"), nullptr);
    EXPECT_EQ(bar.GetPowerUpPosTransform("SpeedUp"), &speed.transform());
    EXPECT_EQ(bar.GetPowerUpPosTransform(""), nullptr);
}

TEST_F(HudTest, ASlotOnALobbyScreenOnlyShowsTheStock)
{
    GiveProfile({{"SpeedUp", 4}});
    // The lobby's game mode, kept through the scene load that builds the screen.
    Engine::GameObject* lobby = world->CreateGameObject("LobbyGameMode");
    lobby->AddComponent<Nemora::LobbyGameMode>();
    Engine::KeepAcrossScenes(lobby);
    Start();
    Nemora::UIBoostView& speed = *Slots(*Screen().UserBoosts.Get())[0];
    EXPECT_EQ(speed.AmountLabel->Text(), "4");
    // With 4 in stock the slot is not empty, so it is the lobby mode that turns it off.
    EXPECT_FALSE(Reacts(speed));
}
