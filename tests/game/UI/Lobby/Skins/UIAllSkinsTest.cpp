// The cosmetics browser in the lobby: the grids in catalogue order with the advertisement button on
// the tiles not owned, the tab rules, previewing and equipping by a tap, showing and hiding, the
// close button, the unlock through a rewarded advertisement in its order, the late result dropped,
// and the resource-change warning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "framework/UI/Panels/UIPopupMessage.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Inventory.h"
#include "game/UI/Lobby/UIRewardItem.h"
#include "tests/game/UI/Lobby/Skins/CosmeticsBrowserFixture.h"

namespace
{

using Corvant::Item;

// The helpers look at one outcome from three sides: the text last saved, the live inventory behind
// NGame, and what the preview worm wears. Comparing them tells an item that is merely previewed
// from one that is granted or equipped.
class UIAllSkinsTest : public NemoraTest::CosmeticsBrowserTest
{
  protected:
    // A member of the saved profile record ("" for null or absent).
    std::string SavedProfile(const char* Member)
    {
        const std::optional<std::string> text = Stored("UserData");
        // A marker of its own, so that a profile never saved cannot pass for one whose member is
        // null.
        if (!text)
            return "<nothing saved>";
        // Parsing without exceptions gives a discarded value for malformed text; it contains no
        // member, so the result is "" there too.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        return j.contains(Member) && j[Member].is_string() ? j[Member].get<std::string>() : "";
    }
    bool SavedInventoryHolds(const std::string& Type, const std::string& UID)
    {
        // The saved text is searched for the type and the UID separately, and the UID pattern
        // expects no space after the colon. NGameHas is what ties the two to one item.
        const std::optional<std::string> text = Stored("Inventory");
        return text && text->find("\"" + Type + "\"") != std::string::npos &&
               text->find("\"UID\":\"" + UID + "\"") != std::string::npos && NGameHas(Type, UID);
    }
    static bool NGameHas(const std::string& Type, const std::string& UID)
    {
        return Nemora::NGame::Has(Item(Type, UID, 1));
    }
    // What the preview worm shows of a kind.
    std::string Shown(const std::string& Type)
    {
        // Skins and faces have readers of their own. The other kinds go through HeadPart, where
        // any type but "Hat" is read as "Hands".
        if (Type == "Skin")
            return BodyMesh(0);
        if (Type == "Face")
            return FaceShown();
        return HeadPart(Type == "Hat" ? "Hat" : "Hands");
    }
};

TEST_F(UIAllSkinsTest, EveryGridHoldsItsCatalogueInOrderAndOnlyTilesNotOwnedOfferTheAdvertisement)
{
    OpenLobby();
    // The grid is the index into m_parents, and owned lists the UIDs this lobby starts with.
    // Thirty skins with one owned must show 29 buttons; ten hats with none owned must show ten.
    const struct
    {
        const char* type;
        std::size_t grid;
        int count;
        std::vector<std::string> owned;
    } kinds[] = {{"Skin", 0, 30, {"1"}}, {"Face", 1, 8, {"1"}}, {"Hat", 2, 10, {}}, {"Hands", 3, 8, {}}};
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.type);
        // The view map and the children of the grid are counted separately: a tile created under
        // the wrong parent would still be in the map.
        ASSERT_EQ(Browser().m_views.at(k.type).size(), static_cast<std::size_t>(k.count));
        Engine::Transform& parent = Browser().m_parents.at(k.grid)->transform();
        ASSERT_EQ(parent.ChildCount(), static_cast<std::size_t>(k.count));
        int withAd = 0;
        for (int i = 0; i < k.count; ++i)
        {
            // Tiles are fetched by child index and not through the map, because the child order is
            // the order under test: child 0 must hold UID "1", and child 29 of the skins UID "30".
            auto* view =
                parent.GetChild(static_cast<std::size_t>(i))->gameObject().GetComponent<Nemora::UISkinView>();
            ASSERT_NE(view, nullptr);
            const std::string uid = std::to_string(i + 1);
            EXPECT_EQ(view->GetItem().Type, k.type);
            EXPECT_EQ(view->GetItem().UID, uid) << "catalogue order";
            const bool bOwned = std::find(k.owned.begin(), k.owned.end(), uid) != k.owned.end();
            EXPECT_EQ(AdShown(k.type, uid), !bOwned) << uid;
            withAd += AdShown(k.type, uid) ? 1 : 0;
        }
        EXPECT_EQ(withAd, k.count - static_cast<int>(k.owned.size()));
    }
}

// The last two steps alter the tabs' own data, so they stand at the end, where no other check can
// meet a changed tab.
TEST_F(UIAllSkinsTest, ATabShowsOnlyItsGridAndHighlightsOnlyItselfAndTheChoiceSurvivesHiding)
{
    OpenLobby();
    EXPECT_FALSE(BrowserShown()) << "built hidden";
    EXPECT_EQ(Browser().SelectedTab(), "Skin") << "the first selection";
    TapAt(PreviewOnScreen()); // a tap on the worm opens it
    TickSeconds(0.5f);
    ASSERT_TRUE(BrowserShown());
    // Skin is selected from the start, so it comes last: every case is then a real change of tab,
    // and the final one shows that the first grid can come back.
    const struct
    {
        const char* tab;
        int grid; // -1: none
    } cases[] = {{"Face", 1}, {"Hands", 3}, {"Hat", 2}, {"Skin", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        SelectTab(c.tab);
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Tab i belongs to grid i, so one comparison decides both whether the grid is active
            // and how the tab must look.
            const bool bSelected = static_cast<int>(i) == c.grid;
            EXPECT_EQ(GridActive(i), bSelected) << i;
            EXPECT_FLOAT_EQ(Tab(i).transform().LocalScale().x, bSelected ? Tab(i).m_selectedScale : 1.0f)
                << i;
            // Element 0 of both colour lists is the selected look, element 1 the idle one.
            EXPECT_EQ(Tab(i).m_bg->GetColor(), Tab(i).m_bgColors.at(bSelected ? 0 : 1)) << i;
            EXPECT_EQ(Tab(i).m_icon->GetColor(), Tab(i).m_iconColors.at(bSelected ? 0 : 1)) << i;
        }
    }
    SelectTab("Hat");
    Screen().ToggleAllSkinsPanel(false);
    TickSeconds(0.5f);
    ASSERT_FALSE(BrowserShown());
    ShowBrowser();
    EXPECT_TRUE(GridActive(2)) << "the hats' grid is still the one shown";
    EXPECT_FALSE(GridActive(0));

    // The tab's default identifier names no grid: a tab carrying it selects none and lights none of
    // the others (the comparison is exact: "skin" is not "Skin").
    Tab(0).tabId = "skin";
    SelectTab("skin");
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(GridActive(i)) << i;
        // Tab 0 carries the selected identifier itself, so only the other tabs have to be back at
        // scale 1.
        if (i > 0)
        {
            EXPECT_FLOAT_EQ(Tab(i).transform().LocalScale().x, 1.0f) << i;
        }
    }
    // A missing colour element paints clear black.
    Tab(1).m_bgColors.resize(1);
    // Selecting the hats makes tab 1 idle, and the idle look asks for the element 1 that was just
    // cut off. The hats' grid has to open all the same.
    SelectTab("Hat");
    EXPECT_EQ(Tab(1).m_bg->GetColor(), Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(GridActive(2));
}

// Two states are kept apart here: the worm's look follows every tap, while the profile follows
// only taps on owned items. Closing redraws the worm from the profile.
TEST_F(UIAllSkinsTest, ATapPreviewsEveryKindEquipsWhatIsOwnedAndClosingPutsTheEquippedLookBack)
{
    auto store = FreshStore();
    store->Add(Item("Hat", "4", 1));
    store->Add(Item("Skin", "12", 1));
    // The profile starts with skin 1, face 1, hat 2 and no hands, the same values from which the
    // equipped map below starts.
    OpenLobby(store, "1", "1", "2", std::nullopt);
    ShowBrowser();
    const std::string skinBefore = Shown("Skin"), faceBefore = Shown("Face");
    EXPECT_EQ(Shown("Hat"), "SM_Hat_2")
        << "the profile names hat 2, not owned: the worm wears it all the same";
    const struct
    {
        const char* type;
        const char* uid;
        bool bOwned;
        const char* field; // the profile's member
    } cases[] = {{"Hat", "7", false, "activeHat"},    {"Hat", "4", true, "activeHat"},
                 {"Skin", "20", false, "ActiveSkin"}, {"Skin", "12", true, "ActiveSkin"},
                 {"Face", "5", false, "activeFace"},  {"Hands", "3", false, "activeHands"}};
    // The expected profile is carried from case to case. Tapping hat 7 leaves activeHat at "2";
    // tapping hat 4 moves it to "4". Hands start as "" because that is how SavedProfile gives a
    // null member.
    std::map<std::string, std::string> equipped = {
        {"activeHat", "2"}, {"ActiveSkin", "1"}, {"activeFace", "1"}, {"activeHands", ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.uid);
        // Each case must tap something the worm does not wear at that moment, or the comparison
        // after the tap fails. Keep this in mind when adding or reordering cases.
        const std::string before = Shown(c.type);
        const int haptics = Haptics();
        TapTile(c.type, c.uid);
        EXPECT_NE(Shown(c.type), before) << "the worm wears the tapped item";
        EXPECT_EQ(Haptics(), haptics + 1) << "one positive haptic per tap";
        if (c.bOwned)
            equipped[c.field] = c.uid;
        EXPECT_EQ(SavedProfile(c.field), equipped[c.field]) << "owned: equipped and saved; else untouched";
    }
    const std::string hatWorn = Shown("Hat");
    Screen().ToggleAllSkinsPanel(true); // already shown: nothing, the preview stays
    EXPECT_EQ(Shown("Hat"), hatWorn);

    Tap(ButtonNamed(Nemora::UIAllSkinsLayout::CloseButtonName));
    TickSeconds(0.5f);
    EXPECT_FALSE(BrowserShown());
    // Face 5 and hands 3 were only tried on, so they have to fall away. Hat 4 and skin 12 were
    // equipped by their taps and stay.
    EXPECT_EQ(Profile().Data->activeHat, "4");
    EXPECT_EQ(Profile().Data->ActiveSkin, "12");
    EXPECT_EQ(Profile().Data->activeFace, "1");
    EXPECT_EQ(Profile().Data->activeHands, std::nullopt);
    EXPECT_EQ(Shown("Hat"), "SM_Hat_4") << "the equipped hat is back";
    EXPECT_EQ(Shown("Skin"), "SK_Body_12");
    EXPECT_EQ(Shown("Face"), faceBefore);
    EXPECT_EQ(Shown("Hands"), "<none>");
    EXPECT_NE(skinBefore, Shown("Skin"));

    // With the browser closed, this puts a look on the worm that any redraw from the profile would
    // replace with hat 4, so a second hide that did any work would show.
    Mode().SwitchHat("9");               // not owned: only shown
    Screen().ToggleAllSkinsPanel(false); // already hidden: nothing, not even the equipped hat back
    EXPECT_EQ(Shown("Hat"), "SM_Hat_9");
}

// The ways a tap on the advertisement button can end. NoFill is settled before any advertisement
// starts; the others are played by the scripted driver after the ask.
enum class AdOutcome
{
    NoFill,
    Refused,
    DisplayFailed,
    Rewarded
};

class UIAllSkinsAdTest : public UIAllSkinsTest, public testing::WithParamInterface<AdOutcome>
{
};

// The outcomes differ in how they are played, but share the closing checks, where only Rewarded
// may change the inventory, the button, the profile and the worm.
TEST_P(UIAllSkinsAdTest, TheAdvertisementButtonTakesNoTapWhileAskingAndOnlyARewardUnlocks)
{
    const AdOutcome outcome = GetParam();
    bRewardedReady = outcome != AdOutcome::NoFill;
    OpenLobby();
    ShowBrowser();
    // Counted before the tap, because the check for the toast looks for growth and not for a fixed
    // number.
    const std::size_t toasts = world->FindObjectsOfType<Corvant::UIPopupMessage>(true).size();
    TapAd("Hat", "6");
    if (outcome == AdOutcome::NoFill)
    {
        EXPECT_TRUE(ads.Placements.empty());
        EXPECT_TRUE(AdButton("Hat", "6").Interactable()) << "tappable again at once";
        TickSeconds(0.2f);
        EXPECT_GT(world->FindObjectsOfType<Corvant::UIPopupMessage>(true).size(), toasts)
            << "the no-ads toast";
    }
    else
    {
        ASSERT_EQ(ads.Placements, std::vector<std::string>{"lobby_skin"});
        EXPECT_FALSE(AdButton("Hat", "6").Interactable()) << "no second ask while one runs";
        // A refusal and a display failure arrive through different driver calls, yet both must
        // release the button and leave everything else as it was.
        if (outcome == AdOutcome::Refused)
            ads.Driver->Finish(false);
        else if (outcome == AdOutcome::DisplayFailed)
            ads.Driver->FailDisplay(Ostrel::EAdType::REWARDED, -23);
        else
            ads.Driver->Finish(true);
        EXPECT_TRUE(AdButton("Hat", "6").Interactable());
    }
    const bool bUnlocked = outcome == AdOutcome::Rewarded;
    EXPECT_EQ(NGameHas("Hat", "6"), bUnlocked);
    EXPECT_EQ(AdShown("Hat", "6"), !bUnlocked);
    EXPECT_EQ(Profile().Data->activeHat, bUnlocked ? std::optional<std::string>("6") : std::nullopt);
    EXPECT_EQ(Shown("Hat"), bUnlocked ? "SM_Hat_6" : "<none>");
    // The popup appears some time after the result, so its absence proves something only once this
    // wait is over.
    TickSeconds(0.3f);
    EXPECT_EQ(RewardPopup() != nullptr, bUnlocked);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UIAllSkinsAdTest,
                         testing::Values(AdOutcome::NoFill, AdOutcome::Refused, AdOutcome::DisplayFailed,
                                         AdOutcome::Rewarded));

TEST_F(UIAllSkinsTest, AnUnlockGrantsSavesAndEquipsBeforeThePopupShowsItWithItsHaptic)
{
    OpenLobby();
    ShowBrowser();
    TapAd("Skin", "7");
    // Read after the tap on the button, so that a haptic played by the tap itself stays out of the
    // count.
    const int haptics = Haptics();
    // No tick runs between this call and the next wait, so the grant, the save and the equipping
    // must all be done when it returns. A step put off to a later frame would fail here.
    ads.Driver->Finish(true);
    // Within the result: granted to the inventory, saved, the button gone, equipped and saved.
    EXPECT_TRUE(SavedInventoryHolds("Skin", "7"));
    EXPECT_FALSE(AdShown("Skin", "7"));
    EXPECT_EQ(SavedProfile("ActiveSkin"), "7");
    EXPECT_EQ(Shown("Skin"), "SK_Body_7");
    EXPECT_EQ(RewardPopup(), nullptr) << "the popup comes once spawned";
    EXPECT_EQ(Haptics(), haptics) << "the unlock itself plays no haptic";
    TickSeconds(0.3f);
    Nemora::NewRewardPanel* popup = RewardPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsPanelShown);
    EXPECT_EQ(Haptics(), haptics + 1) << "the popup's haptic";
    ASSERT_NE(popup->UIRewardItem.Get(), nullptr);
    TickSeconds(0.2f);
    // The sprites are compared as objects, not by their pixels, so this relies on Assets giving
    // the same sprite for the same address.
    EXPECT_EQ(popup->UIRewardItem->MainImage->GetSprite(),
              world->GetService<Engine::Assets>().Load<Engine::Sprite>(
                  Nemora::ConfigAssets::CosmeticIconAddress("Skin", "7")))
        << "the popup shows skin 7's icon";
}

class UIAllSkinsLateResultTest : public UIAllSkinsTest, public testing::WithParamInterface<bool>
{
};

// The parameter: the tile is destroyed (else it is bound to another item) while its advertisement runs.
TEST_P(UIAllSkinsLateResultTest, AResultForATileDestroyedOrBoundToAnotherItemIsDropped)
{
    OpenLobby();
    ShowBrowser();
    TapAd("Skin", "7");
    // Taken while the tile still exists; once the destroyed case has ticked, this reference must
    // not be used.
    Nemora::UISkinView& tile = Tile("Skin", "7");
    if (GetParam())
    {
        Engine::Destroy(&tile.gameObject());
        // The tick lets the destruction take place, so that the result arrives with no tile left.
        Tick();
    }
    else
    {
        // The callback stays and the item changes from skin 7 to skin 8. The running advertisement
        // was asked for by the old binding, so its reward may unlock neither skin.
        tile.BeginPlay(Item("Skin", "8", 1, 1), tile.CallMeBack);
        EXPECT_TRUE(tile.m_adButton->Interactable()) << "the new binding asks afresh";
    }
    ads.Driver->Finish(true);
    EXPECT_FALSE(NGameHas("Skin", "7"));
    EXPECT_FALSE(NGameHas("Skin", "8"));
    EXPECT_EQ(Profile().Data->ActiveSkin, "1");
    EXPECT_EQ(Shown("Skin"), "SK_Body_1");
    // The same wait after which the unlock test finds its popup, so a null here means that none is
    // coming.
    TickSeconds(0.3f);
    EXPECT_EQ(RewardPopup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tiles, UIAllSkinsLateResultTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i)
                         { return i.param ? "Destroyed" : "Rebound"; });

TEST_F(UIAllSkinsTest, EveryCurrencyChangeWritesTheWarningWhileTheLobbyLives)
{
    OpenLobby();
    // Drops what opening the lobby wrote, so that the count below covers the two additions only.
    log.Clear();
    Profile().Inv->Add(Item("Resource", "SOFT", 15), true);
    Profile().Inv->Add(Item("Skin", "3", 1), true);
    // The warning carries the balance after the change, not the amount added: 265 after adding 15
    // means that 250 were there before. A count of exactly one also rules out a handler hooked
    // twice.
    EXPECT_EQ(
        log.Count(fmt::format(Nemora::UIAllSkins::ResChangeLog, Item("Resource", "SOFT", 265).ToString())),
        1u);
    EXPECT_FALSE(log.ContainsSubstring("ON RES CHANGE EVENT " + Item("Skin", "3", 1).ToString()))
        << "only resources are reported";
    Engine::Destroy(&Screen().gameObject()); // the screen goes, and the browser with it
    Tick();
    log.Clear();
    // The inventory outlives the screen and still changes here, so a handler left hooked would
    // write the warning again.
    Profile().Inv->Add(Item("Resource", "SOFT", 5), true);
    EXPECT_FALSE(log.ContainsSubstring("ON RES CHANGE EVENT")) << "unhooked with the lobby";
}

} // namespace
