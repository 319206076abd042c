// The lobby's shop as the scene builds it: the hot deal bought for its price, the supply box's
// countdown on the universal clock and its opening for a video, the daily gift's bigger start,
// late video results dropped, the box views and the open-box-now popup, and the rating question
// the lobby asks from the third match on.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Sprite.h"
#include "engine/UI/Animator.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/General/Sales/Gacha.h"
#include "framework/General/Sales/GachaConfigSO.h"
#include "framework/UI/Panels/UIRateUs.h"
#include "framework/Utils/TimerFormat.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/NewRewardPanel.h"
#include "game/UI/Lobby/Shop/LobbyShopTemplates.h"
#include "game/UI/Lobby/Shop/UIBoxView.h"
#include "game/UI/Lobby/Shop/UIDailyGifts.h"
#include "game/UI/Lobby/Shop/UIHotDeals.h"
#include "game/UI/Lobby/Shop/UIOpenBoxNowPanel.h"
#include "tests/game/Lobby/LobbyFixture.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{

using Corvant::FLootBox;
using Corvant::Item;
using T = Nemora::LobbyShopTemplates;

// The tests share one way of working: OpenShop builds the lobby, taps go through the named
// buttons, and a video's end is played with Deliver. The helpers look the widgets up in the world
// on each call, so a test may put a new world in place and go on using them.
class LobbyShopTest : public NemoraTest::LobbyTest
{
  protected:
    // The advertisement facade with every rewarded advertisement it starts recorded with its
    // requester's callback and the facade left idle at once, so a test plays each result itself,
    // also late and twice.
    void OpenShop(int SoftCurrency = 250)
    {
        // The listener must be on this world's facade before a test taps a video button, otherwise
        // the request would not be recorded and the indexes passed to Deliver would not match.
        ads.Install(*world);
        ads.Facade->OnAdStarted.Add(
            [this](const Ostrel::AdsManager::AdInfoPtr& info)
            {
                Ostrel::AdsManager& facade = *ads.Facade;
                // The callback is copied out before the facade's fields are cleared, as clearing
                // would lose it. From here on a result reaches the requester through the copy held
                // in requests.
                requests.push_back({info->Placement, facade.CallbackPending});
                facade.CallbackPending = nullptr;
                facade.AdsInstigatorObj.Reset();
                facade.CurrentAdInfo.reset();
            });
        auto store = std::make_shared<Corvant::ItemStore>();
        store->Add(Item("Skin", "1", 1));
        store->Add(Item("Resource", "SOFT", SoftCurrency));
        Open(store);
        TickSeconds(0.6f); // the curtain lifts
    }
    // One started advertisement; its index in requests is the order of the starts, counted from 0.
    struct Request
    {
        std::string placement;
        Ostrel::AdsManager::ResultCallback result;
    };
    // Plays the result of the N-th request. The request stays in the list afterwards, so the same
    // result can be delivered again. The assertion returns from this helper only, and the calling
    // test runs on.
    void Deliver(std::size_t N, bool bSuccess)
    {
        ASSERT_LT(N, requests.size());
        if (requests[N].result)
            requests[N].result(bSuccess);
    }

    // Needs an opened lobby with the widget alive: the pointer found is dereferenced unchecked,
    // and so are those behind Boxes and Supply.
    Nemora::UIHotDeals& Hot() { return *world->FindObjectOfType<Nemora::UIHotDeals>(); }
    Nemora::UIDailyGifts& Gifts() { return *world->FindObjectOfType<Nemora::UIDailyGifts>(); }
    Corvant::LootBoxController& Boxes() { return *Hot().LBController.Get(); }
    const FLootBox& Supply() { return *Hot().SupplyShopBox(); }
    // An item the inventory does not hold counts as 0, so a difference between two calls is right
    // also for a first grant.
    int Owned(const std::string& Type, const std::string& UID)
    {
        const Item* item = Profile().Inv->AllItems->Get(Type, UID);
        return item != nullptr ? item->Amount : 0;
    }
    int Soft() { return Owned("Resource", "SOFT"); }
    // Nothing stored reads as an empty text, in which a search for an item finds nothing and the
    // check fails instead of crashing.
    std::string StoredInventory() { return Stored("Inventory").value_or(""); }
    // The reward popup, once its spawn (a frame after the ask) has completed.
    Nemora::NewRewardPanel* RewardPopup()
    {
        // Looking for the popup moves the game on by two frames, also when there is none to find.
        // A null result therefore means that no popup came even after a spawn had its time.
        Tick(2);
        for (const Engine::Ref<Corvant::Panel>& p : Screen().SpawnedInstances)
            if (auto* reward = dynamic_cast<Nemora::NewRewardPanel*>(p.Get()))
                return reward;
        return nullptr;
    }
    // Does nothing but tick when no popup is up. The last check looks through the spawned panels
    // again, so a second popup behind the first would fail it.
    void CloseRewardPopup()
    {
        if (Nemora::NewRewardPanel* popup = RewardPopup())
        {
            // The popup gets time to finish appearing before it is closed, and time to go away
            // before the list is searched again.
            TickSeconds(0.6f);
            popup->Close();
            TickSeconds(1.0f);
        }
        ASSERT_EQ(RewardPopup(), nullptr);
    }
    // An empty reference counts as hidden, and so does an object that is active itself under an
    // inactive parent.
    bool Shown(const Engine::Ref<Engine::GameObject>& Go) { return Go && Go->ActiveInHierarchy(); }
    // Loads through the world's own asset service, so that the result can be compared by pointer
    // with the sprite a widget shows.
    std::shared_ptr<Engine::Sprite> Art(const std::string& Address)
    {
        return world->GetService<Engine::Assets>().Load<Engine::Sprite>(Address);
    }

    OstrelTest::AdsRig ads;
    // Belongs to one world: a test that builds a second one clears the list first, so that index 0
    // is again the first request.
    std::vector<Request> requests;
};

// Buys once with enough currency, then tries four purchases that must each leave currency, stock
// and popups as they were.
TEST_F(LobbyShopTest, TheDealIsBoughtForItsPriceOnlyWhileThereIsOneAndThePlayerCanPay)
{
    OpenShop(250);
    Nemora::UIHotDeals& hot = Hot();
    ASSERT_TRUE(hot.HasValidDeal());
    EXPECT_EQ(hot.PowerupPriceText->Text(), "100");
    // A copy, because the purchase replaces the active deal while the checks below still need the
    // one that was bought.
    const Item deal = *hot.ActivePowerupDeal;
    const int before = Owned("Powerup", *deal.UID);

    Tap(ButtonNamed(T::BuyButtonName));
    // The price of 100 is taken from the 250 the shop was opened with, leaving 150.
    EXPECT_EQ(Soft(), 150);
    EXPECT_EQ(Owned("Powerup", *deal.UID), before + deal.Amount);
    EXPECT_NE(StoredInventory().find("\"" + *deal.UID + "\""), std::string::npos)
        << "the grant saved the profile";
    ASSERT_NE(RewardPopup(), nullptr);
    CloseRewardPopup();
    ASSERT_TRUE(hot.ActivePowerupDeal) << "a new deal is drawn";

    // Refused, taking nothing: without enough currency, without a deal, without a price.
    struct Case
    {
        const char* why;
        int soft;
        bool bDeal, bPrice;
    };
    // Each row spoils one condition and leaves the others good: the first has 50 against a price
    // of 100, while the others have 250, which would be enough.
    const Case cases[] = {{"50 soft currency", 50, true, true},
                          {"no deal", 250, false, true},
                          {"a deal of no amount", 250, true, true},
                          {"no price", 250, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        Item remained;
        // Taking out the whole balance and adding the row's amount sets it exactly, whatever the
        // round before left: 150 goes to 0 and then to 50 in the first round.
        Profile().Inv->AllItems->Remove("Resource", "SOFT", Soft(), remained, true);
        Profile().Inv->AllItems->Add(Item("Resource", "SOFT", c.soft), true);
        const std::optional<Item> keepDeal = hot.ActivePowerupDeal;
        const std::optional<Item> keepPrice = hot.PowerupCost;
        // The row with a zero amount keeps its deal and is recognised by its text, so a change of
        // that text in the table must be made here too.
        if (!c.bDeal)
            hot.ActivePowerupDeal.reset();
        else if (std::string(c.why) == "a deal of no amount")
            hot.ActivePowerupDeal->Amount = 0;
        if (!c.bPrice)
            hot.PowerupCost.reset();
        // The identifier comes from the kept copy, since the active deal may just have been
        // emptied.
        const int stock = Owned("Powerup", keepDeal->UID.value_or(""));
        Tap(ButtonNamed(T::BuyButtonName));
        EXPECT_EQ(Soft(), c.soft);
        EXPECT_EQ(Owned("Powerup", keepDeal->UID.value_or("")), stock);
        EXPECT_EQ(RewardPopup(), nullptr);
        // Both are put back so that the next row is refused for its own reason and not for this
        // one's.
        hot.ActivePowerupDeal = keepDeal;
        hot.PowerupCost = keepPrice;
    }
}

// Walks one widget through four deals in a row, so that an icon left over from the deal before
// would be seen. The 1000 soft currency is there to pay for a purchase in each round.
TEST_F(LobbyShopTest, TheIconShownIsTheDealsOwnOrItsTypesNeverThePreviousDeals)
{
    OpenShop(1000);
    Nemora::UIHotDeals& hot = Hot();
    struct Case
    {
        Item deal;
        std::string icon;
    };
    // The power-up without an icon of its own comes right after one that has one: if a failed
    // lookup kept the old sprite, SPEED_MF would still be showing instead of the general boost
    // picture.
    const Case cases[] = {
        {Item("Powerup", "SpeedUp", 1, 1), Nemora::ConfigAssets::BoostIconAddress("SPEED_MF")},
        {Item("Powerup", "Mystery", 1, 1), T::ArtAddress("Boost")}, // a power-up without a boost icon
        {Item("Powerup", "FreezeAll", 1, 1), Nemora::ConfigAssets::BoostIconAddress("FREEZE_ALL_EXCEPT")},
        {Item("Resource", "SOFT", 5, 5), std::string(Nemora::LobbyWidgets::ArtPrefix) + "Coin.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(*c.deal.UID);
        // The next deal comes from a table holding only this one.
        Corvant::GachaConfigSO table;
        // The box must carry the identifier the widget draws its deals from. With a single item in
        // it the draw has one possible outcome.
        table.Boxes.push_back(Corvant::BoxData{Nemora::UIHotDeals::DealBoxUID,
                                               {Corvant::GachaItem(std::make_shared<Item>(c.deal), 1)}});
        hot.Gacha->Init(table);
        // This buys the deal drawn in the round before, or at the opening in the first round; the
        // deal under test is the one drawn after it.
        Tap(ButtonNamed(T::BuyButtonName));
        CloseRewardPopup();
        ASSERT_TRUE(hot.ActivePowerupDeal);
        EXPECT_EQ(*hot.ActivePowerupDeal->UID, *c.deal.UID);
        // The address is checked apart from the sprite below: the first shows that the right icon
        // is chosen, the second that it has reached the image.
        EXPECT_EQ(Nemora::UIHotDeals::DealIconAddress(*hot.ActivePowerupDeal), c.icon);
        ASSERT_TRUE(hot.PowerupImage->GetSprite());
        EXPECT_EQ(hot.PowerupImage->GetSprite(), Art(c.icon));
    }
}

// Follows the box through a full turn: ready, video refused, video watched, reward granted,
// counting down, ready again.
TEST_F(LobbyShopTest, TheSupplyBoxCountsDownOnTheUniversalClockAndAVideoOpensItGrantingWhatItRolled)
{
    OpenShop();
    Nemora::UIHotDeals& hot = Hot();
    ASSERT_NE(hot.SupplyShopBox(), nullptr) << "the controller's row is filled before the widget starts";
    EXPECT_EQ(*Supply().UID, "SUPPLY_SHOP");
    EXPECT_EQ(Supply().State, FLootBox::EState::READY_TO_OPEN) << "a first row's supply box is ready";
    EXPECT_TRUE(Shown(hot.CanWatchAdsGO));
    EXPECT_FALSE(Shown(hot.UnlockLabel));

    std::vector<Item> rolled;
    // Collects what the controller reports as rolled, to be compared with what the inventory
    // gained. An opening reported without a reward list adds nothing.
    Boxes().EventOnLootBoxOpenReward.Add(
        [&](const FLootBox&, int, const std::optional<std::vector<Item>>& r)
        {
            if (r)
                rolled.insert(rolled.end(), r->begin(), r->end());
        });
    // A video that was not watched to the end opens nothing.
    Tap(ButtonNamed(T::OpenBoxButtonName));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].placement, T::SupplyBoxPlacement);
    Deliver(0, false);
    Tick();
    EXPECT_EQ(Supply().State, FLootBox::EState::READY_TO_OPEN);
    EXPECT_TRUE(rolled.empty());

    // The reward is random, so the amounts of the three items counted below are noted before the
    // opening.
    const int softBefore = Soft();
    const int speedBefore = Owned("Powerup", "SpeedUp");
    const int fovBefore = Owned("Powerup", "CameraFOVInc");
    Tap(ButtonNamed(T::OpenBoxButtonName));
    ASSERT_EQ(requests.size(), 2u);
    Deliver(1, true);
    Tick();
    ASSERT_EQ(rolled.size(), 1u) << "the shop's box rolls one reward";
    const Item& reward = rolled[0];
    // Adding up the three changes gives the reward's amount whichever item was rolled: 2 SpeedUp
    // make 0 + 2 + 0 = 2. A reward of another kind would need its own term here.
    const int gained = (Soft() - softBefore) + (Owned("Powerup", "SpeedUp") - speedBefore) +
                       (Owned("Powerup", "CameraFOVInc") - fovBefore);
    EXPECT_EQ(gained, reward.Amount) << "the rolled item is in the inventory";
    EXPECT_EQ(StoredInventory().find(std::to_string(Owned(*reward.Type, *reward.UID))) != std::string::npos,
              true);
    ASSERT_NE(RewardPopup(), nullptr) << "and shown";
    CloseRewardPopup();

    // Started again from now: the countdown shows the whole length, then follows the clock.
    EXPECT_EQ(Supply().State, FLootBox::EState::OPENING);
    EXPECT_TRUE(Shown(hot.UnlockLabel));
    EXPECT_FALSE(Shown(hot.CanWatchAdsGO));
    // The length is read from the box in seconds rather than written here, so the checks follow
    // the configuration as long as it is above 600.
    const int length = Supply().OpenConditions->MaxAmount;
    EXPECT_EQ(hot.BoxTimerText->Text(), Corvant::TimerFormat::ShortTime(length));
    clock().Advance(std::chrono::seconds(600));
    // The controller's tick and the countdown each pass once a second: the label follows within two.
    TickSeconds(2.0f);
    EXPECT_EQ(hot.BoxTimerText->Text(), Corvant::TimerFormat::ShortTime(length - 600));
    // The two steps, 600 and length - 600, add up to the whole length, which brings the countdown
    // exactly to its end.
    clock().Advance(std::chrono::seconds(length - 600));
    TickSeconds(1.0f);
    EXPECT_EQ(Supply().State, FLootBox::EState::READY_TO_OPEN);
    EXPECT_TRUE(Shown(hot.CanWatchAdsGO));
    EXPECT_FALSE(Shown(hot.UnlockLabel));
}

// Four cases in one lobby, each building on the counts of the one before: opened goes to 1 with
// the first video, to 2 with the direct opening, and must stay there to the end.
TEST_F(LobbyShopTest, ALateVideoResultForAnOfferNoLongerShownIsDropped)
{
    OpenShop();
    int opened = 0;
    Boxes().EventOnLootBoxOpenReward.Add([&](const FLootBox&, int, const std::optional<std::vector<Item>>&)
                                         { ++opened; });

    // The same result twice: the box opens once.
    Tap(ButtonNamed(T::OpenBoxButtonName));
    Deliver(0, true);
    Deliver(0, true);
    EXPECT_EQ(opened, 1);
    CloseRewardPopup();

    // A result for a box that was opened, and is counting down again, in between.
    clock().Advance(std::chrono::hours(24));
    TickSeconds(1.0f);
    ASSERT_EQ(Supply().State, FLootBox::EState::READY_TO_OPEN);
    Tap(ButtonNamed(T::OpenBoxButtonName));
    ASSERT_EQ(requests.size(), 2u);
    // Opens the box directly while the video's result is still outstanding, so that the result
    // finds it counting down.
    Boxes().OpenSlot(Hot().Index);
    CloseRewardPopup();
    ASSERT_EQ(opened, 2);
    // Kept by value to show that the dropped result leaves the countdown alone: a restart would
    // move this time even if nothing were granted.
    const Corvant::DateTime restarted = Supply().TimeLabel;
    Deliver(1, true);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Supply().TimeLabel, restarted);

    // The daily gift: a second result grants nothing more.
    Tap(ButtonNamed(T::LengthButtonName));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].placement, T::DailyGiftPlacement);
    Deliver(2, true);
    EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, Nemora::Configs::GetSizeCoeff());
    // Set back to zero so that a second grant would show; with the coefficient left in place,
    // granting it again would change nothing visible.
    Profile().InitialSizeCoef = 0.0f;
    Deliver(2, true);
    EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, 0.0f);

    // A result for a widget that is gone.
    clock().Advance(std::chrono::hours(24));
    TickSeconds(1.0f);
    ASSERT_EQ(Supply().State, FLootBox::EState::READY_TO_OPEN);
    Tap(ButtonNamed(T::OpenBoxButtonName));
    ASSERT_EQ(requests.size(), 4u);
    // The recorded callback outlives the widget it was made for, so delivering it must not touch
    // the widget. Hot may not be called after this line.
    Engine::DestroyImmediate(&Hot().gameObject());
    Deliver(3, true);
    EXPECT_EQ(opened, 2);
}

TEST_F(LobbyShopTest, TheDailyGiftsVideoHidesTheOfferAndOnlyAWatchedOneStartsTheNextMatchBigger)
{
    for (const bool bWatched : {false, true})
    {
        SCOPED_TRACE(bWatched ? "watched" : "closed early");
        // The offer stays hidden once used, so each round needs a world of its own.
        world = std::make_unique<Engine::World>();
        requests.clear();
        OpenShop();
        Nemora::UIDailyGifts& gifts = Gifts();
        ASSERT_TRUE(Shown(gifts.LengthButton));
        Tap(ButtonNamed(T::LengthButtonName));
        ASSERT_EQ(requests.size(), 1u);
        Deliver(0, bWatched);
        EXPECT_FALSE(Shown(gifts.LengthButton)) << "hidden for the rest of the visit either way";
        EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, bWatched ? Nemora::Configs::GetSizeCoeff() : 0.0f);
        // Only the watched round goes on into a match, where the coefficient is turned into a
        // longer worm.
        if (!bWatched)
            continue;
        Tap(Screen().PlayButton.Get());
        TickSeconds(0.6f);
        // The match is not there at once after the tap; up to 120 frames are allowed for the
        // playground and its state to appear.
        for (int i = 0; i < 120 && !(Nemora::Playground::Exist() && Nemora::Playground::I()->NState); ++i)
            Tick();
        ASSERT_TRUE(Nemora::Playground::Exist());
        Nemora::PlayerController& player = *Nemora::Playground::I()->NState->PController.Get();
        // The qualified call runs the base class's version even on a player, giving the length
        // without the gift.
        const int base = player.Nemora::PawnController::GetInitialSize();
        EXPECT_EQ(player.GetInitialSize(),
                  Nemora::PlayerController::StartLength(Nemora::Configs::GetSizeCoeff(), base));
        // The comparison with StartLength alone would also hold for a coefficient that adds
        // nothing.
        EXPECT_GT(player.GetInitialSize(), base) << "the player's worm starts longer";
    }
}

// Feeds one view a box made by hand, so the states can be set directly without a controller or a
// clock.
TEST_F(LobbyShopTest, ABoxViewShowsOnlyAnOpeningOrReadyBoxAndAnimatesOnlyAReadyOne)
{
    OpenShop();
    Nemora::UIBoxView& view = *Gifts().RewardBoxView.Get();
    FLootBox box;
    box.UID = "CommonBox";
    // 3000 of 3600 done leaves the 600 seconds expected in the label below.
    box.OpenConditions = Item("LootBox", "CommonBox", 3000, 3600);
    struct Case
    {
        FLootBox::EState state;
        bool bSupply; // given by SetSupply, else by Refresh
        bool bActive, bAnimated;
    };
    // The two ways in differ for a box that is opening: Refresh shows it with its countdown,
    // SetSupply hides it.
    const Case cases[] = {
        {FLootBox::EState::IDLE, false, false, false},
        {FLootBox::EState::READY_TO_OPEN, false, true, true},
        {FLootBox::EState::OPENING, false, true, false},
        {FLootBox::EState::NEW, false, false, false},
        {FLootBox::EState::READY_TO_OPEN, true, true, true},
        {FLootBox::EState::OPENING, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << c.bSupply);
        // Emptied so that a countdown written in an earlier round cannot pass for this one's.
        view.StateText->SetText("");
        box.State = c.state;
        if (c.bSupply)
            view.SetSupply(box);
        else
            view.Refresh(box);
        Tick();
        EXPECT_EQ(view.gameObject().ActiveSelf(), c.bActive);
        // An enabled animator on a hidden object plays nothing, so both conditions are needed for
        // the box to count as animated.
        EXPECT_EQ(view.ReadyAnimator->Enabled() && view.gameObject().ActiveInHierarchy(), c.bAnimated);
        if (c.bActive && c.state == FLootBox::EState::OPENING)
        {
            EXPECT_EQ(view.StateText->Text(), Corvant::TimerFormat::ShortTime(600));
        }
    }
    // Its button on a ready box hides it.
    box.State = FLootBox::EState::READY_TO_OPEN;
    view.Refresh(box);
    view.BoxAction();
    EXPECT_FALSE(view.gameObject().ActiveSelf());
}

TEST_F(LobbyShopTest, TheOpenBoxNowPopupAsksWithTheTimeLeftAndClosesOnceWhateverTheVideosEnd)
{
    OpenShop();
    for (const bool bFinished : {false, true})
    {
        SCOPED_TRACE(bFinished);
        // The popup is made straight from its asset, not by a panel manager, so the test hands it
        // the close callback itself and counts the calls.
        Engine::GameObject* go = world->GetService<Engine::Assets>().Instantiate(
            T::OpenBoxNowPanelAddress, &Screen().UIPanels->transform());
        ASSERT_NE(go, nullptr);
        auto* popup = go->GetComponent<Nemora::UIOpenBoxNowPanel>();
        int finished = 0;
        popup->InitCloseCallbacksInUIManager(nullptr, [&](Corvant::IPanel*, bool) { ++finished; });
        popup->Init(2, "12m 30s");
        EXPECT_EQ(popup->SlotIdx, 2);
        std::string want = Corvant::Locale::GetText(Nemora::UIOpenBoxNowPanel::DescriptionSid);
        // Puts the time in place of the three characters of the placeholder. A text without the
        // placeholder makes replace throw, which fails the test.
        want.replace(want.find("{0}"), 3, "12m 30s");
        EXPECT_EQ(popup->Description->Text(), want);
        TickSeconds(0.6f);
        popup->OnWatchAdClick();
        EXPECT_FALSE(popup->InnerCGroup->BlocksRaycasts()) << "no more input once the video is asked for";
        // Taken before the result is played, because the popup may be destroyed while closing; the
        // reference then reads as empty where the raw pointer would dangle.
        const Engine::Ref<Nemora::UIOpenBoxNowPanel> ref(popup);
        popup->OnFinishAds(bFinished);
        TickSeconds(1.0f);
        // A popup that is still there is told by hand that its closing has ended. Either way the
        // callback must have come exactly once.
        if (Nemora::UIOpenBoxNowPanel* still = ref.Get())
            still->OnCloseFinish();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(ref) << "released";
    }
}

TEST_F(LobbyShopTest, TheLobbyAsksForARatingFromTheThirdMatchButNotOnItsWayOutOrOnceItIsGone)
{
    struct Case
    {
        const char* why;
        int games;
        int leave; // 0 stays, 1 play pressed before the panel is made, 2 the lobby gone
        bool bAsked;
    };
    // Only the second row is asked. The last two have the same three matches and differ in what
    // happens between the question and the making of the panel.
    const Case cases[] = {{"two matches", 2, 0, false},
                          {"three matches", 3, 0, true},
                          {"three matches, play pressed at once", 3, 1, false},
                          {"three matches, the lobby gone at once", 3, 2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        world = std::make_unique<Engine::World>();
        // The number of matches must be in the profile before the lobby starts, as the question is
        // decided in its first frame. The lambda refers to the loop's row, so it is taken away
        // again at the end of the round.
        BeforeStart = [&] { Profile().Data->StatsData.Update("Games", c.games, true); };
        auto store = std::make_shared<Corvant::ItemStore>();
        store->Add(Item("Skin", "1", 1));
        Open(store); // the lobby's first frame asks; the panel is made on the next
        if (c.leave == 1)
            Mode().LoadMirefield();
        if (c.leave == 2)
        {
            ASSERT_TRUE(world->LoadSceneNow("Boot"));
        }
        Tick(2);
        const Corvant::UIRateUs* panel = world->FindObjectOfType<Corvant::UIRateUs>();
        // No panel and an inactive one both count as not asked.
        EXPECT_EQ(panel != nullptr && panel->gameObject().ActiveInHierarchy(), c.bAsked);
        if (panel != nullptr && c.bAsked)
        {
            // The screen is reached only in the row that stays in the lobby; where the lobby was
            // left, there may be none to compare with.
            EXPECT_TRUE(panel->transform().Parent() == &Screen().UIPanels->transform()) << "under the panels";
        }
        BeforeStart = nullptr;
    }
}

} // namespace
