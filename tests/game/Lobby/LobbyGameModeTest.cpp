// The lobby's flow: the preview dressed from the profile, cosmetics equipped only when owned, taps
// on the preview, the daily gift's bigger start, the rate-the-app question and the way to the arena.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Tween/Tweens.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/UI/GeneralHelpers/DragRotateTag.h"
#include "game/Configs/Configs.h"
#include "game/Lobby/IRateUsPrompt.h"
#include "tests/game/Lobby/LobbyFixture.h"

namespace
{

using Corvant::Item;

// Builds a store with one of each listed type and uid. Passing it to Open replaces the fixture's
// default items, so a test that needs skin 1 owned has to list it.
std::shared_ptr<Corvant::ItemStore> Owning(std::initializer_list<std::pair<const char*, const char*>> Items)
{
    auto store = std::make_shared<Corvant::ItemStore>();
    for (const auto& [type, uid] : Items)
        store->Add(Item(type, uid, 1));
    return store;
}

class LobbyGameModeTest : public NemoraTest::LobbyTest
{
};

TEST_F(LobbyGameModeTest, TheLobbyStartsDressedAsTheProfileAndLiftsTheCurtain)
{
    Open(Owning({{"Skin", "1"}, {"Skin", "7"}, {"Face", "4"}, {"Hat", "3"}, {"Hands", "2"}}), "Wiggler", "7", "4",
         "3", "2");
    EXPECT_EQ(HeadPart(""), "SK_Head_7");
    EXPECT_EQ(FaceShown(), "T_Face_4");
    EXPECT_EQ(HeadPart("Hat"), "SM_Hat_3");
    EXPECT_EQ(HeadPart("Hands"), "SM_Hands_2");
    // The size is asserted first, because with no segments the loop below would pass without
    // checking anything.
    ASSERT_EQ(Preview().BodyVisuals.size(), static_cast<std::size_t>(Nemora::LobbyScene::BodySegments));
    for (std::size_t i = 0; i < Preview().BodyVisuals.size(); ++i)
        EXPECT_EQ(BodyMesh(i), "SK_Body_7") << i;
    EXPECT_EQ(NameField().Text(), "Wiggler");
    // The journal is compared whole, so this also shows that the panel was hidden once at the
    // start and not shown.
    EXPECT_EQ(*skinCalls, (std::vector<std::string>{"BeginPlay", "Hide"}));
    Nemora::UILoaderBetween* curtain = Mode().UILoaderBetween.Get();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(curtain->gameObject().ActiveSelf()) << "the curtain is up on arrival";
    // 0.55 s at 64 frames a second rounds to 35 frames, just past the half second the curtain
    // takes.
    TickSeconds(0.55f);
    EXPECT_FALSE(curtain->gameObject().ActiveSelf()) << "and gone half a second later";
}

TEST_F(LobbyGameModeTest, ACosmeticIsEquippedAndSavedOnlyWhenOwnedButAlwaysShown)
{
    struct Case
    {
        const char* type;
        const char* uid;
        bool owned;
        // The pointers to members let one loop drive all four kinds of cosmetic: Switch is the
        // lobby's method and Field is the profile entry it may change.
        void (Nemora::LobbyGameMode::*Switch)(const std::string&);
        std::optional<std::string> Nemora::FUser::*Field;
        const char* part; // the head's part that shows it, "" for the skin's head, "Face" for the face
        const char* shown;
    };
    // The cases share one lobby and run in order, so each starts from the look and profile the
    // last one left. The unowned hat comes before the owned one, so its field is still empty when
    // it is previewed.
    const Case cases[] = {
        {"Hat", "5", false, &Nemora::LobbyGameMode::SwitchHat, &Nemora::FUser::activeHat, "Hat", "SM_Hat_5"},
        {"Hat", "3", true, &Nemora::LobbyGameMode::SwitchHat, &Nemora::FUser::activeHat, "Hat", "SM_Hat_3"},
        {"Hands", "6", false, &Nemora::LobbyGameMode::SwitchHands, &Nemora::FUser::activeHands, "Hands", "SM_Hands_6"},
        {"Face", "8", false, &Nemora::LobbyGameMode::SwitchFace, &Nemora::FUser::activeFace, "Face", "T_Face_8"},
        {"Face", "4", true, &Nemora::LobbyGameMode::SwitchFace, &Nemora::FUser::activeFace, "Face", "T_Face_4"},
        {"Skin", "12", false, &Nemora::LobbyGameMode::SwitchSkin, &Nemora::FUser::ActiveSkin, "", "SK_Head_12"},
        {"Skin", "7", true, &Nemora::LobbyGameMode::SwitchSkin, &Nemora::FUser::ActiveSkin, "", "SK_Head_7"},
    };
    Open(Owning({{"Skin", "1"}, {"Skin", "7"}, {"Face", "4"}, {"Hat", "3"}}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.uid);
        // Both values are copied before the switch, so an unowned item can be shown to leave the
        // profile and its saved text exactly as they were.
        const std::optional<std::string> before = (*Profile().Data).*c.Field;
        const std::optional<std::string> storedBefore = Stored("UserData");
        (Mode().*c.Switch)(c.uid);
        EXPECT_EQ(std::string(c.part) == "Face" ? FaceShown() : HeadPart(c.part), c.shown);
        if (c.owned)
        {
            EXPECT_EQ((*Profile().Data).*c.Field, c.uid);
            EXPECT_NE(Stored("UserData"), storedBefore) << "an equipped cosmetic is saved";
            EXPECT_NE(Stored("UserData")->find(std::string("\"") + c.uid + "\""), std::string::npos);
        }
        else
        {
            EXPECT_EQ((*Profile().Data).*c.Field, before) << "previewed, not equipped";
            EXPECT_EQ(Stored("UserData"), storedBefore) << "nothing saved";
        }
    }
}

TEST_F(LobbyGameModeTest, ASkinChangeSendsAPunchDownTheWormAndTheSameSkinSendsNone)
{
    Open();
    // Segments still moving from the arrival would make the IsTweening checks below fail for the
    // wrong reason.
    TickSeconds(3.0f); // the arrival's wave is over
    // Open equips skin 1 by default, so this asks for the skin already on show.
    Mode().SwitchSkin("1");
    for (const Engine::Ref<Nemora::PawnVisual>& body : Preview().BodyVisuals)
        EXPECT_FALSE(Engine::Tweens::IsTweening(body->transform())) << "the skin shown: no wave";
    Mode().SwitchSkin("9");
    EXPECT_TRUE(Engine::Tweens::IsTweening(Head().transform()));
    Tick(); // the head punches at once; each segment 0.15 s after the one before it
    EXPECT_GT(Head().transform().LocalScale().x, 1.0f);
    // Segment i starts i times 0.15 s after the change. The first moves together with the head,
    // and after one frame the second is still at rest.
    const auto& bodies = Preview().BodyVisuals;
    EXPECT_GT(bodies[0]->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bodies[1]->transform().LocalScale().x, 1.0f);
    // About 0.47 s have now passed since the change: segment 3, due at 0.45 s, has started, and
    // segment 5, due at 0.75 s, has not.
    TickSeconds(0.15f * 3.0f);
    EXPECT_GT(bodies[3]->transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(bodies[5]->transform().LocalScale().x, 1.0f);
    // Leaves time for the delays of the later segments and for the last punch to finish.
    TickSeconds(0.15f * 9.0f + 0.5f);
    for (const Engine::Ref<Nemora::PawnVisual>& body : bodies)
        EXPECT_FLOAT_EQ(body->transform().LocalScale().x, 1.0f) << "every punch ends where it began";
}

TEST_F(LobbyGameModeTest, AFaceHatAndHandsShownStayOnThroughALaterSkinChange)
{
    // Only skin 1 is owned, so everything put on below is a preview that the profile does not
    // hold. A skin change that dressed the worm from the profile again would lose the face, hat
    // and hands.
    Open(Owning({{"Skin", "1"}}));
    Mode().SwitchFace("6");
    Mode().SwitchHat("2");
    Mode().SwitchHands("4");
    Mode().SwitchSkin("15");
    EXPECT_EQ(HeadPart(""), "SK_Head_15");
    EXPECT_EQ(FaceShown(), "T_Face_6");
    EXPECT_EQ(HeadPart("Hat"), "SM_Hat_2");
    EXPECT_EQ(HeadPart("Hands"), "SM_Hands_4");
    // No hat and no hands hide them; no face shows the first.
    Mode().SwitchHat("");
    // A uid with no matching mesh hides the hands just as an empty one does.
    Mode().SwitchHands("99");
    Mode().SwitchFace("");
    EXPECT_EQ(HeadPart("Hat"), "<none>");
    EXPECT_EQ(HeadPart("Hands"), "<none>");
    EXPECT_EQ(FaceShown(), "T_Face_1");
}

TEST_F(LobbyGameModeTest, TwoTapsWithinHalfASecondBothOpenThePanelButPunchAndSoundOnce)
{
    Open();
    TickSeconds(0.6f); // the curtain is gone
    // Drops the sounds played so far, so the click counts below come from the taps alone.
    Recorder().Clear();
    TapAt(PreviewOnScreen());
    EXPECT_TRUE(Mode().bVisualPunchScaleIsPlaying);
    EXPECT_GT(Preview().transform().LocalScale().x, 1.0f);
    TickSeconds(0.2f);
    // The first tap took two frames and the wait 13, so this one lands roughly a quarter of a
    // second into the punch. The position is worked out again because the scaling moves the worm
    // on the screen.
    TapAt(PreviewOnScreen()); // on the worm where the punch has taken it
    EXPECT_EQ(SkinCalls("Show"), 2);
    EXPECT_EQ(Plays("S_Click"), 1);
    TickSeconds(0.5f);
    EXPECT_FALSE(Mode().bVisualPunchScaleIsPlaying);
    // A scale of exactly 1 shows that the second tap did not start another punch on top of the
    // first, which would have left the preview at a wrong size.
    EXPECT_FLOAT_EQ(Preview().transform().LocalScale().x, 1.0f);
    TapAt(PreviewOnScreen());
    EXPECT_EQ(SkinCalls("Show"), 3);
    EXPECT_EQ(Plays("S_Click"), 2) << "a tap after the punch punches again";
}

TEST_F(LobbyGameModeTest, ATapBesideThePreviewOpensNothing)
{
    Open();
    // With the curtain gone, nothing but the position of the tap can explain why it opens nothing.
    TickSeconds(0.6f);
    TapAt(Engine::Vector2(80.0f, 360.0f)); // the empty sky at the left
    EXPECT_EQ(SkinCalls("Show"), 0);
    EXPECT_FALSE(Mode().bVisualPunchScaleIsPlaying);
}

TEST_F(LobbyGameModeTest, DraggingThePreviewTurnsItWithoutATap)
{
    Open();
    TickSeconds(0.6f);
    Engine::InputState& input = world->GetService<Engine::InputState>();
    const Engine::Vector2 at = PreviewOnScreen();
    input.PointerDown(at);
    Tick();
    // Twenty steps of 12 pixels, one a frame, make a drag of 240 pixels in about a third of a
    // second. Moving in steps gives the preview a speed to coast with after the release.
    for (int i = 1; i <= 20; ++i)
    {
        input.PointerMove(at + Engine::Vector2(12.0f * static_cast<float>(i), 0.0f));
        Tick();
    }
    input.PointerUp(at + Engine::Vector2(240.0f, 0.0f));
    Tick();
    EXPECT_EQ(SkinCalls("Show"), 0) << "a drag is no tap";
    const Engine::Vector3 dragged = Preview().transform().Forward();
    // No pointer is down during this second, so any further turn is coasting.
    TickSeconds(1.0f);
    const Engine::Vector3 coasted = Preview().transform().Forward();
    // Dragged to the right: turned about the up axis towards -x, and further as it coasts.
    EXPECT_LT(dragged.x, -0.3f);
    EXPECT_LT(coasted.x, dragged.x);
    EXPECT_NEAR(coasted.y, 0.0f, 1e-4f);
}

TEST_F(LobbyGameModeTest, TheDailyGiftMakesTheNextMatchBiggerAndPlayKeepsIt)
{
    Open();
    TickSeconds(0.6f);
    Mode().IncreaseLength();
    EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, Nemora::Configs::GetSizeCoeff());
    EXPECT_GT(Profile().InitialSizeCoef, 1.0f);
    Tap(Screen().PlayButton.Get());
    TickSeconds(0.6f);
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Playground");
    // Read again in the arena: the profile belongs to the root manager, not to the lobby scene, so
    // the bigger size survives the change of scene.
    EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, Nemora::Configs::GetSizeCoeff());
}

TEST_F(LobbyGameModeTest, PlayLeavesOnceBehindTheWholeCurtainHoweverOftenItIsTapped)
{
    int arenas = 0;
    Open();
    // Takes the place of the arena that Open registered, so it has to come after Open. The scene
    // is empty and only counts how often it is built.
    world->GetScenes().Register("Playground", [&arenas](Engine::World&) { ++arenas; });
    TickSeconds(0.6f);
    Tap(Screen().PlayButton.Get());
    EXPECT_TRUE(Mode().IsLeaving());
    TickSeconds(0.2f);
    // Turns false once the lobby is destroyed, so the test can ask about it after the scene has
    // changed, when Mode() could no longer be used.
    const Engine::Ref<Nemora::LobbyGameMode> lobby(&Mode());
    Tap(Screen().PlayButton.Get()); // a second tap while the curtain comes down
    // Calls the handler directly as well, so the check does not depend on whether the tap gets
    // past the curtain.
    Screen().OnPlayClick();
    // About 0.36 s after the first tap, which is before the curtain has closed. The next wait
    // brings it to about 0.66 s, when the scene has changed.
    TickSeconds(0.1f);
    EXPECT_TRUE(lobby) << "the curtain is still coming down: the lobby stays";
    EXPECT_EQ(arenas, 0);
    TickSeconds(0.3f);
    EXPECT_FALSE(lobby);
    EXPECT_EQ(arenas, 1);
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Playground");
}

TEST_F(LobbyGameModeTest, LeavingStopsListeningToTapsAndToTheNameField)
{
    Open();
    TickSeconds(0.6f);
    // Taken before leaving starts, so the tap goes where the preview was known to be.
    const Engine::Vector2 at = PreviewOnScreen();
    Mode().LoadMirefield();
    TapAt(at);
    EXPECT_EQ(SkinCalls("Show"), 0);
    EXPECT_TRUE(NameField().EventOnEndEdit.Empty());
}

// Stands in for the rating prompt and records the arguments of each call, so a test can check both
// how often it was asked and with what.
class CountingRateUs : public Engine::Component, public Nemora::IRateUsPrompt
{
  public:
    struct Call
    {
        int games;
        bool flag;
        float value;
    };
    std::vector<Call> calls;
    void ShowRateUs(int IntParam, bool BoolParam, float FloatParam) override
    {
        calls.push_back({IntParam, BoolParam, FloatParam});
    }
};

TEST_F(LobbyGameModeTest, AtItsStartTheLobbyAsksTheRatingControllerWithTheGamesPlayed)
{
    CountingRateUs* rate = nullptr;
    // Open runs this after the scene is loaded and before its first frame: the profile and the
    // game mode exist, but the lobby has not started. It must be set before Open is called, and
    // the prompt has to be attached here to be asked at the start.
    BeforeStart = [&] {
        Profile().Data->StatsData.Update("Games", 4, true);
        rate = world->CreateGameObject("RateUs")->AddComponent<CountingRateUs>();
        Mode().RateUsCTR = rate;
    };
    Open();
    // Asserted rather than expected, because the lines below read the first call and need it to
    // exist.
    ASSERT_EQ(rate->calls.size(), 1u);
    EXPECT_EQ(rate->calls[0].games, 4);
    EXPECT_FALSE(rate->calls[0].flag);
    EXPECT_EQ(rate->calls[0].value, 0.0f);
}

TEST_F(LobbyGameModeTest, TheScreenUnhooksItsCosmeticsPanelWhenItGoes)
{
    Open();
    // The panel sits on an object of its own, so "Destroyed" in the journal comes from the
    // screen's teardown and not from the panel's own removal.
    Engine::Destroy(&Screen().gameObject());
    Tick();
    EXPECT_EQ(SkinCalls("Destroyed"), 1);
}

} // namespace
