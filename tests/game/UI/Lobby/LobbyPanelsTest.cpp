// The lobby's panels: the settings switches and what they store, the links, the reward popup's
// lines, the statistics popup's first-show rule, the currency counter, the toasts, and the popups'
// closes that end once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform/Application.h"
#include "engine/Platform/Haptics.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Persistence/Settings.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "framework/UI/Panels/UIPopupMessage.h"
#include "framework/Utils/TimerFormat.h"
#include "game/Configs/ConfigAssets.h"
#include "game/UI/Lobby/NewRewardPanel.h"
#include "game/UI/Lobby/SettingsPanel.h"
#include "game/UI/Lobby/UIResources.h"
#include "game/UI/Lobby/UIRewardItem.h"
#include "game/UI/Lobby/UIStatElement.h"
#include "game/UI/Lobby/UIUserStatsPanel.h"
#include "services/Ostrel/ServicesSettingsFile.h"
#include "tests/game/Lobby/LobbyFixture.h"

namespace
{

using Corvant::Item;
using Corvant::Settings;

// Opens the real lobby and works it through taps, then looks at the panels it spawned. Settle
// comes before any tap. Whatever the lobby should find on opening, such as a stored setting or the
// BeforeStart hook, has to be in place before Settle.
class LobbyPanelsTest : public NemoraTest::LobbyTest
{
  protected:
    // The lobby, settled: the curtain gone and the language read.
    void Settle(const std::string& Name = "Wiggler")
    {
        Open(nullptr, Name);
        TickSeconds(0.6f);
    }
    // Gives the first listed panel of type T, or null. A test that shows the same kind of popup
    // repeatedly must see the old one leave the list first, or it would get that one back.
    template <class T> T* Spawned()
    {
        for (const Engine::Ref<Corvant::Panel>& p : Screen().SpawnedInstances)
            if (auto* panel = dynamic_cast<T*>(p.Get()))
                return panel;
        return nullptr;
    }
    // Null when no settings panel was spawned, which is why the tests assert on the result before
    // using it.
    Nemora::SettingsPanel* OpenSettings()
    {
        Tap(ButtonNamed(Nemora::LobbyScreen::SettingsButtonName));
        TickSeconds(0.6f); // spawned, punched in and taking input
        return Spawned<Nemora::SettingsPanel>();
    }
    // Both faces have to agree: with both active or both inactive the answer is false whichever
    // state is asked for.
    static bool Shows(const Engine::Ref<Engine::GameObject>& On, const Engine::Ref<Engine::GameObject>& Off, bool bOn)
    {
        return On->ActiveSelf() == bOn && Off->ActiveSelf() == !bOn;
    }
    // Builds the path from the row's name: "Vibro" gives "Card/VibroRow/VibroSwitch". Null when
    // the path or its button does not exist.
    Engine::UI::Button* SwitchOf(Nemora::SettingsPanel& Panel, const char* Row)
    {
        Engine::Transform* t = Panel.transform().Find(std::string("Card/") + Row + "Row/" + Row + "Switch");
        return t != nullptr ? t->gameObject().GetComponent<Engine::UI::Button>() : nullptr;
    }
    // Takes the whole path below the panel, for buttons that do not follow the switch rows'
    // naming.
    Engine::UI::Button* ButtonIn(Corvant::Panel& Panel, const std::string& Path)
    {
        Engine::Transform* t = Panel.transform().Find(Path);
        return t != nullptr ? t->gameObject().GetComponent<Engine::UI::Button>() : nullptr;
    }
};

TEST_F(LobbyPanelsTest, TheSettingsButtonOpensTheSettingsShowingTheSwitchesAsTheyStand)
{
    // Stored before the lobby opens, whereas the music is muted after it. Both must show as off,
    // while vibration and sound effects are left untouched and show as on.
    Settings::ScreamOnOff.Set(*world, 0);
    Settle();
    Corvant::Audio::I()->SetMusicVolume(0.0f);
    Nemora::SettingsPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->transform().Parent()->gameObject(), Screen().UIPanels.Get()) << "spawned under the panels";
    EXPECT_TRUE(panel->IsPanelShown);
    EXPECT_TRUE(Shows(panel->VibroOn, panel->VibroOff, true));
    EXPECT_TRUE(Shows(panel->MusicOn, panel->MusicOff, false));
    EXPECT_TRUE(Shows(panel->SoundFXOn, panel->SoundFXOff, true));
    EXPECT_TRUE(Shows(panel->ScreamFXOn, panel->ScreamFXOff, false));
}

TEST_F(LobbyPanelsTest, EachSwitchTakesEffectIsStoredAndShowsItsNewState)
{
    Settle();
    // Both volumes start at 0.4, which counts as on but is not full. The stored 1 after the second
    // tap therefore shows that switching on does not bring back the earlier volume.
    Corvant::Audio::I()->SetMusicVolume(0.4f);
    Corvant::Audio::I()->SetSFXVolume(0.4f);
    Nemora::SettingsPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    // One row of the panel. The effect and the stored value are read separately, so a switch that
    // changes only one of them fails; the member pointers name the two faces to look at.
    struct Step
    {
        const char* row;
        std::function<bool()> on;      // the setting's effect
        std::function<float()> stored; // what the store holds
        float storedOff, storedOn;
        Engine::Ref<Engine::GameObject> Nemora::SettingsPanel::*onFace;
        Engine::Ref<Engine::GameObject> Nemora::SettingsPanel::*offFace;
    };
    // The scream has no effect of its own to read here, so both of its functions read the stored
    // setting. The other rows ask the game or the audio for the effect.
    const std::vector<Step> steps = {
        {"Vibro", [] { return Nemora::NGame::I()->bHapticOn; },
         [&] { return static_cast<float>(Settings::HapticOnOff.Get(*world)); }, 0.0f, 1.0f,
         &Nemora::SettingsPanel::VibroOn, &Nemora::SettingsPanel::VibroOff},
        {"Music", [] { return Corvant::Audio::I()->BGMusicVolume() > 0.0f; },
         [&] { return Settings::BGMusicVolume.Get(*world); }, 0.0f, 1.0f, &Nemora::SettingsPanel::MusicOn,
         &Nemora::SettingsPanel::MusicOff},
        {"SoundFX", [] { return Corvant::Audio::I()->SFXVolume() > 0.0f; },
         [&] { return Settings::SFXVolume.Get(*world); }, 0.0f, 1.0f, &Nemora::SettingsPanel::SoundFXOn,
         &Nemora::SettingsPanel::SoundFXOff},
        {"Scream", [&] { return Settings::ScreamOnOff.Get(*world) == 1; },
         [&] { return static_cast<float>(Settings::ScreamOnOff.Get(*world)); }, 0.0f, 1.0f,
         &Nemora::SettingsPanel::ScreamFXOn, &Nemora::SettingsPanel::ScreamFXOff},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.row);
        // Applies to the Scream row alone, for which the setting must not have been saved before
        // its first tap. The check that follows then shows that an unsaved scream reads as 1.
        EXPECT_FALSE(Settings::ScreamOnOff.IsSaved(*world) && std::string(s.row) == "Scream")
            << "a scream never stored shows on";
        ASSERT_TRUE(s.on());
        // Two taps take the switch from on to off and back, so each row leaves its setting on.
        Tap(SwitchOf(*panel, s.row));
        EXPECT_FALSE(s.on());
        EXPECT_EQ(s.stored(), s.storedOff);
        EXPECT_TRUE(Shows(panel->*s.onFace, panel->*s.offFace, false));
        Tap(SwitchOf(*panel, s.row));
        EXPECT_TRUE(s.on());
        EXPECT_EQ(s.stored(), s.storedOn) << "on again is full volume, or 1";
        EXPECT_TRUE(Shows(panel->*s.onFace, panel->*s.offFace, true));
    }
}

TEST_F(LobbyPanelsTest, VibrationOffSilencesTheRewardsHaptics)
{
    Settle();
    Nemora::SettingsPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    Tap(SwitchOf(*panel, "Vibro"));
    Engine::Haptics& haptics = world->GetService<Engine::Haptics>();
    // Counted after the switch was tapped, so a vibration from the tap itself cannot upset the
    // comparison. The count takes in every preset, not just the one the reward uses.
    const std::size_t before = haptics.Played().size();
    Nemora::NGame::PlayHapticPositive();
    EXPECT_EQ(haptics.Played().size(), before);
}

TEST_F(LobbyPanelsTest, ThePrivacyAndTermsLinksOpenTheAddressesOfTheSettings)
{
    Settle();
    Nemora::SettingsPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    Tap(ButtonIn(*panel, "Card/PrivacyButton"));
    Tap(ButtonIn(*panel, "Card/TermsButton"));
    // The addresses are looked up by name rather than written out here, and they stand in the
    // order of the taps because the whole list of opened addresses is compared.
    const std::vector<std::string> expected = {Ostrel::ServicesSettingsFile::Link(*world, "Privacy"),
                                               Ostrel::ServicesSettingsFile::Link(*world, "Terms")};
    // Two missing links would both read as empty and could still match what was opened, so the
    // first is checked to hold something.
    ASSERT_FALSE(expected[0].empty());
    EXPECT_EQ(world->GetService<Engine::Application>().OpenedURLs(), expected);
}

TEST_F(LobbyPanelsTest, TheSettingsPopupsCloseEndsReleasesAndIsForgottenOnce)
{
    Settle();
    Nemora::SettingsPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    int finished = 0;
    // Counts the finish callbacks. The number must be 1 however often OnCloseFinish is called.
    panel->InitCloseCallbacksInUIManager(nullptr, [&](Corvant::IPanel*, bool) { ++finished; });
    // A checked reference is needed for the end of the test: the raw pointer cannot tell whether
    // the panel has been released.
    const Engine::Ref<Nemora::SettingsPanel> ref(panel);
    Tap(panel->CloseButton.Get());
    // However many ends the close sees in one frame (its fade's and any other), it ends once.
    panel->OnCloseFinish();
    panel->OnCloseFinish();
    EXPECT_EQ(finished, 1);
    // The screen forgets the panel as soon as the close ends, with no tick in between.
    EXPECT_TRUE(Screen().SpawnedInstances.empty());
    // Long enough for the close's own fade to run out. Its end is one more call that must not
    // raise the count.
    TickSeconds(0.7f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref) << "released";
}

TEST_F(LobbyPanelsTest, TheRewardPopupShowsTheFirstRewardByItsKind)
{
    Settle();
    struct Case
    {
        Item reward;
        std::string description;
        std::string amount;
        std::string icon; // the address whose picture the line shows, "" for the template's own
    };
    // Each kind fills different parts of the line. Currency shows just its amount. The power-up
    // shows its localized name and a picture, with no amount even though there are 2 of it. Skins
    // and hats show only a picture.
    const std::vector<Case> cases = {
        {Item("Resource", "SOFT", 120), "", "120", ""},
        {Item("Powerup", "SpeedUp", 2), Corvant::Locale::GetText("SID_POWERUP_SpeedUp"), "",
         Nemora::ConfigAssets::BoostIconAddress("SPEED_MF")},
        {Item("Skin", "7", 1), "", "", Nemora::ConfigAssets::CosmeticIconAddress("Skin", "7")},
        {Item("Hat", "3", 1), "", "", Nemora::ConfigAssets::CosmeticIconAddress("Hat", "3")},
    };
    // An unread language would hand back the key itself, and the popup's text would then match the
    // expectation without any translation having happened.
    ASSERT_NE(cases[1].description, "SID_POWERUP_SpeedUp") << "the language is read";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reward.ToString());
        // The second reward carries 999 so that a popup showing the wrong entry, or a sum, is
        // noticed.
        Screen().ShowNewRewardPanel({c.reward, Item("Resource", "SOFT", 999)});
        // Enough for the popup to spawn and fill its line, but not for its show to finish; that
        // takes the further half second below.
        TickSeconds(0.1f);
        Nemora::NewRewardPanel* panel = Spawned<Nemora::NewRewardPanel>();
        ASSERT_NE(panel, nullptr);
        const Nemora::UIRewardItem& line = *panel->UIRewardItem.Get();
        EXPECT_EQ(line.Description->Text(), c.description);
        EXPECT_EQ(line.AmountText->Text(), c.amount) << "only the first reward is shown";
        if (!c.icon.empty())
        {
            EXPECT_EQ(line.MainImage->GetSprite(), world->GetService<Engine::Assets>().Load<Engine::Sprite>(c.icon));
        }
        TickSeconds(0.5f); // shown: a close now is not ignored
        panel->Close();
        TickSeconds(0.7f);
        // The popup has to be gone before the next case, since Spawned returns the first match.
        EXPECT_EQ(Spawned<Nemora::NewRewardPanel>(), nullptr);
    }
}

TEST_F(LobbyPanelsTest, TwoEndsOfTheRewardPopupsCloseInOneFrameFinishItOnce)
{
    Settle();
    Screen().ShowNewRewardPanel({Item("Resource", "SOFT", 5)});
    TickSeconds(0.7f);
    Nemora::NewRewardPanel* panel = Spawned<Nemora::NewRewardPanel>();
    ASSERT_NE(panel, nullptr);
    int finished = 0;
    panel->InitCloseCallbacksInUIManager(nullptr, [&](Corvant::IPanel*, bool) { ++finished; });
    // No tick runs from here to the checks, so both ends fall in the frame of the close and the
    // raw pointer is still good for asking IsDestroyed.
    panel->Close();
    panel->OnCloseFinish(); // the background's fade ends
    panel->OnCloseFinish(); // and the popup's own, in the same frame
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Screen().SpawnedInstances.empty());
    EXPECT_TRUE(panel->IsDestroyed());
}

TEST_F(LobbyPanelsTest, ARewardPlaysTheLightVibration)
{
    Settle();
    Engine::Haptics& haptics = world->GetService<Engine::Haptics>();
    // Counts one preset only and expects exactly one more, so a different vibration or a doubled
    // one fails.
    const std::size_t before = haptics.Count(Engine::Haptics::EPreset::LightImpact);
    Screen().ShowNewRewardPanel({Item("Resource", "SOFT", 5)});
    TickSeconds(0.1f);
    EXPECT_EQ(haptics.Count(Engine::Haptics::EPreset::LightImpact), before + 1);
}

TEST_F(LobbyPanelsTest, TheRewardPopupsTwoFadesEndItsCloseOnceAndReleaseItWhicheverWayItIsBuilt)
{
    Settle();
    // The popup's template may keep its instance on close or not: released once either way.
    for (const bool bDeleteOnClose : {true, false})
    {
        SCOPED_TRACE(bDeleteOnClose);
        Screen().ShowNewRewardPanel({Item("Resource", "SOFT", 5)});
        TickSeconds(0.7f);
        Nemora::NewRewardPanel* panel = Spawned<Nemora::NewRewardPanel>();
        ASSERT_NE(panel, nullptr);
        // Set on the spawned instance before the close begins, so that the close runs under the
        // chosen setting.
        panel->DeleteOnClose = bDeleteOnClose;
        int finished = 0;
        panel->InitCloseCallbacksInUIManager(nullptr, [&](Corvant::IPanel*, bool) { ++finished; });
        const Engine::Ref<Nemora::NewRewardPanel> ref(panel);
        Tap(panel->CloseButton.Get());
        // One second covers both fades with room to spare, so both ends have arrived by themselves
        // before the count is read.
        TickSeconds(1.0f); // the background's fade and the popup's own, both 0.6 s
        EXPECT_EQ(finished, 1);
        // A further end of the same close (another fade's, in the same frame) changes nothing.
        if (Nemora::NewRewardPanel* still = ref.Get())
            still->OnCloseFinish();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(ref) << "released";
        EXPECT_TRUE(Screen().SpawnedInstances.empty());
    }
}

TEST_F(LobbyPanelsTest, TheStatisticsPopupFillsItselfOnItsFirstShowOfTheVisitOnly)
{
    // Runs before the lobby starts, so the profile already holds these numbers when the popup
    // first fills itself. It must be assigned before Settle.
    BeforeStart = [&] {
        Nemora::FUser& profile = *Profile().Data;
        profile.StatsData.Update("Games", 3, true);
        profile.StatsData.Update("BestScore", 1200, true);
        profile.StatsData.Update("BestTime", 95, true);
        profile.StatsData.Update("TotalPlayTime", 3725, true);
    };
    Settle("Wiggler");
    Nemora::UIUserStatsPanel& stats = *Screen().UIUserStatsPanel.Get();
    Tap(ButtonNamed(Nemora::LobbyScreen::StatsButtonName));
    EXPECT_FALSE(stats.BackButton->ActiveSelf()) << "the back button waits for the show to end";
    TickSeconds(0.6f);
    EXPECT_TRUE(stats.BackButton->ActiveSelf());
    const auto value = [&](const char* key) {
        for (const Engine::Ref<Nemora::UIStatElement>& e : stats.UIStatElements)
            if (e->gameObject().Name() == key)
                return e->ScoreText->Text();
        return std::string("<none>");
    };
    EXPECT_EQ(stats.Username->Text(), "Wiggler");
    EXPECT_EQ(value("Games"), "3");
    EXPECT_EQ(value("BestScore"), "1200");
    // No number was set for this key, and the popup still shows a zero instead of leaving the text
    // blank.
    EXPECT_EQ(value("Kills"), "0");
    // Compared with the formatter's own output, so the layout of a duration can change without
    // breaking this test.
    EXPECT_EQ(value("BestTime"), Corvant::TimerFormat::LongTime(95));
    EXPECT_EQ(value("TotalPlayTime"), Corvant::TimerFormat::LongTime(3725));
    EXPECT_NE(value("TotalPlayTime"), "3725") << "durations read as durations";

    Tap(stats.CloseButton.Get());
    EXPECT_FALSE(stats.BackButton->ActiveSelf()) << "gone as the close starts";
    TickSeconds(0.7f);
    EXPECT_FALSE(stats.gameObject().ActiveSelf()) << "kept in the scene, hidden";
    // The name and the number change while the popup is hidden. The second show must still read
    // "Wiggler" and "3", not "Changed" and "9", because the popup fills itself only once per
    // visit.
    Profile().Data->Name = "Changed";
    Profile().Data->StatsData.Update("Games", 9, true);
    Tap(ButtonNamed(Nemora::LobbyScreen::StatsButtonName));
    TickSeconds(0.6f);
    EXPECT_TRUE(stats.gameObject().ActiveSelf());
    EXPECT_EQ(stats.Username->Text(), "Wiggler");
    EXPECT_EQ(value("Games"), "3");
}

TEST_F(LobbyPanelsTest, TheCounterShowsSpendsAndInstantChangesAtOnceAndGainsAfterTheirFlight)
{
    Settle();
    // The numbers run on from step to step: 250 - 100 = 150, then + 50 = 200, then the waiting 30
    // brings 230 once it lands. Moving a step changes every expectation after it.
    Nemora::UIResources& counter = *Screen().UIResources.Get();
    EXPECT_EQ(counter.Soft(), 250);
    EXPECT_EQ(counter.SoftAmountLabel->Text(), "250");
    Item left;
    ASSERT_TRUE(Profile().Inv->PayItem(Item("Resource", "SOFT", 100), left));
    EXPECT_EQ(counter.SoftAmountLabel->Text(), "150");
    // The last argument marks the gain as instant. With false the inventory gains the amount, but
    // the label waits for UpdateRessAfterVFX.
    Profile().Inv->Add(Item("Resource", "SOFT", 50), true);
    EXPECT_EQ(counter.SoftAmountLabel->Text(), "200");
    Profile().Inv->Add(Item("Resource", "SOFT", 30), false);
    EXPECT_EQ(counter.SoftAmountLabel->Text(), "200") << "the gain waits for its flight";
    counter.UpdateRessAfterVFX(30, false);
    EXPECT_EQ(counter.SoftAmountLabel->Text(), "230");
    // With true the amount replaces the total instead of being added to it: the counter goes from
    // 230 to 7, not to 237.
    counter.UpdateRessAfterVFX(7, true);
    EXPECT_EQ(counter.Soft(), 7);
    Profile().Inv->Add(Item("Powerup", "SpeedUp", 1), true);
    EXPECT_EQ(counter.Soft(), 7) << "only the soft currency counts";
}

TEST_F(LobbyPanelsTest, ARewardedRequestWithNothingToShowSaysSoOnTheLobbysToast)
{
    Settle();
    // No advertisement is available in this test, so the call returns false, and the message
    // appears within the next ticks.
    EXPECT_FALSE(Nemora::NGame::ShowAD(Ostrel::AdsManager::EAdType::REWARDED, &Screen().gameObject(), nullptr,
                                       "lobby_skin"));
    TickSeconds(0.1f);
    Corvant::UIPopUps* ring = Screen().MessagePopups.Get();
    ASSERT_NE(ring, nullptr);
    // Asserted before front() is used, and exactly one, so a single request cannot put up two
    // toasts.
    ASSERT_EQ(ring->InfoPanels.size(), 1u);
    EXPECT_EQ(ring->InfoPanels.front()->Description->Text(), Corvant::Locale::GetText("SID_NO_ADS"));
    EXPECT_EQ(&ring->InfoPanels.front()->transform().Parent()->gameObject(), Screen().UIPanels.Get());
}

TEST_F(LobbyPanelsTest, APanelWhoseTemplateDoesNotLoadGivesNothing)
{
    Settle();
    // Replaced before the first show, because the address is read when the panel is asked for. The
    // failed load must leave no empty entry among the spawned instances.
    Screen().SettingsPanelRef = "Assets/Nemora/Prefabs/UI/Lobby/Missing.prefab";
    Screen().ShowSettingsPanel();
    TickSeconds(0.1f);
    EXPECT_TRUE(Screen().SpawnedInstances.empty());
}

} // namespace
