/*
 * Drives the loading curtain through Show, Hide and ShowHideOverlay, and checks picture alphas,
 * the active flag and the order of callbacks. The fixture builds a curtain by hand and switches it
 * off; callbacks append to the shared calls list, which tests compare after stepping time. A fade
 * takes half a second unless timeToShowHide says otherwise. A request made during a fade cancels
 * it and runs its callback before its own fade goes on. The last test uses an instance of the
 * registered template instead of the hand-built curtain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Loading/UILoaderBetweenTemplate.h"
#include "tests/engine/UI/UITestUtil.h"

using Nemora::UILoaderBetween;

namespace
{

class LoaderBetweenTest : public EngineTest::UITest
{
  protected:
    LoaderBetweenTest()
    {
        MakeRect("SceneContent", Engine::Rect{0, 0, 100, 100});
        auto& root = MakeRect("Curtain", Engine::Rect{0, 0, 1280, 720});
        curtain = root.gameObject().AddComponent<UILoaderBetween>();
        picture = &MakeImage("Picture", Engine::Rect{0, 0, 1280, 720}, &root);
        hiddenPicture = &MakeImage("Spare", Engine::Rect{0, 0, 1280, 720}, &root);
        // Stays in LoaderBcgrImages although it is inactive, so the tests can tell the pictures
        // Show treats from those Hide treats.
        hiddenPicture->gameObject().SetActive(false);
        group = root.gameObject().AddComponent<Engine::UI::CanvasGroup>();
        normal = &MakeRect("Normal", Engine::Rect{0, 0, 10, 10}, &root).gameObject();
        curtain->LoaderBcgrImages = {picture, hiddenPicture};
        curtain->CanvasGroup = group;
        curtain->NormalObject = normal;
        // Comes last, after the references are set, so each test starts with the curtain down and
        // Show has to activate it.
        root.gameObject().SetActive(false);
    }
    // Converts seconds to whole ticks. Rounding matters because a quotient just under a whole
    // number would lose a tick if it were cut off, and the checks at the exact end of a fade would
    // then fail.
    void Advance(float seconds) { Tick(static_cast<int>(std::lround(seconds / Dt))); }

    UILoaderBetween* curtain = nullptr;
    Engine::UI::Image* picture = nullptr;
    Engine::UI::Image* hiddenPicture = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    Engine::GameObject* normal = nullptr;
    std::vector<std::string> calls;
};

TEST_F(LoaderBetweenTest, ShowFadesTheActivePicturesInAndCallsBackAfterTheFadeTime)
{
    struct Case
    {
        float sceneValue;
        float expected;
    };
    // A negative time falls back to 0.5 s, and 1.0 is used as given. The second case also calls
    // Show on a curtain that is already up with its picture opaque, so Show must set the picture
    // back to 0 itself.
    for (const Case c : {Case{-1.0f, 0.5f}, Case{1.0f, 1.0f}})
    {
        curtain->timeToShowHide = c.sceneValue;
        calls.clear();
        group->SetAlpha(0.0f);
        curtain->Show([&] { calls.push_back("shown"); }, false);
        EXPECT_TRUE(curtain->gameObject().ActiveSelf());
        EXPECT_TRUE(normal->ActiveSelf());
        EXPECT_EQ(curtain->transform().SiblingIndex(), Root().transform().ChildCount() - 1) << "drawn on top";
        EXPECT_FLOAT_EQ(picture->Alpha(), 0.0f);
        // Stops one tick short of the end, so the next single tick pins down when the callback
        // comes: not before the fade time and not after it.
        Advance(c.expected - Dt);
        EXPECT_TRUE(calls.empty());
        Tick();
        EXPECT_EQ(calls, std::vector<std::string>{"shown"});
        EXPECT_FLOAT_EQ(picture->Alpha(), 1.0f);
        EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
        EXPECT_TRUE(curtain->gameObject().ActiveSelf()) << "the curtain stays up";
    }
    EXPECT_FLOAT_EQ(hiddenPicture->Alpha(), 1.0f) << "an inactive picture is not faded in";
}

TEST_F(LoaderBetweenTest, HideFadesEveryPictureOutThenDeactivatesAndCallsBack)
{
    // Starts at a quarter so that the jump to 1 can be seen: the picture goes from 0.25 to 1
    // within the call and then fades to 0.
    hiddenPicture->SetAlpha(0.25f);
    // Begins as true, so the later false can only come from the callback, which must run after the
    // curtain is switched off.
    bool activeAtCallback = true;
    curtain->Hide(
        [&]
        {
            activeAtCallback = curtain->gameObject().ActiveSelf();
            calls.push_back("hidden");
        },
        false);
    EXPECT_FLOAT_EQ(hiddenPicture->Alpha(), 1.0f) << "hide sets every picture opaque first";
    Advance(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
    EXPECT_FALSE(activeAtCallback);
    EXPECT_FLOAT_EQ(picture->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(hiddenPicture->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(LoaderBetweenTest, AFadeBegunDuringTheOtherCancelsItAndBothCallBack)
{
    curtain->Hide([&] { calls.push_back("hidden"); }, false);
    Advance(0.25f);
    curtain->Show([&] { calls.push_back("shown"); }, false);
    EXPECT_EQ(calls, std::vector<std::string>{"hidden"}) << "the cancelled hide still calls back";
    // The show gets its full half second from the moment it is asked for, not just the quarter
    // second the hide had left.
    Advance(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_TRUE(curtain->gameObject().ActiveSelf()) << "the cancelled hide does not switch the curtain off";
    EXPECT_FLOAT_EQ(picture->Alpha(), 1.0f);

    curtain->Hide([&] { calls.push_back("hidden again"); }, false);
    Advance(0.125f);
    curtain->Show([&] { calls.push_back("shown again"); }, false);
    // No tick passes between this hide and the show before it, so the show is cancelled before it
    // has moved at all, and its callback still comes.
    curtain->Hide([&] { calls.push_back("last hide"); }, false);
    Advance(1.0f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"hidden", "shown", "hidden again", "shown again", "last hide"}));
    EXPECT_FALSE(curtain->gameObject().ActiveSelf());
}

// A cancelled fade's callback may itself ask the curtain for a fade: that one is overtaken by the
// request being made, so it is cancelled too. Every callback comes exactly once and the curtain
// ends as the last request asked.
TEST_F(LoaderBetweenTest, AFadeAskedForByACancelledCallbackIsOvertakenByTheRequestBeingMade)
{
    struct Case
    {
        const char* name;
        bool bLastIsShow;
    };
    for (const Case c : {Case{"show then show", true}, Case{"show then hide", false}})
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Request A is halfway through when C arrives. Cancelling A runs its callback, which asks
        // for hide B; B is cancelled in turn, so A and B are both in the list before C's call
        // returns.
        curtain->Show(
            [&]
            {
                calls.push_back("A");
                curtain->Hide([&] { calls.push_back("B"); }, false);
            },
            false);
        Advance(0.25f);
        if (c.bLastIsShow)
            curtain->Show([&] { calls.push_back("C"); }, false);
        else
            curtain->Hide([&] { calls.push_back("C"); }, false);
        EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"})) << "both cancelled at once";
        // Far longer than one fade, so a B still running or a second callback would show up in the
        // list or in the final active flag.
        Advance(2.0f);
        EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(curtain->gameObject().ActiveSelf(), c.bLastIsShow);
        EXPECT_FALSE(curtain->IsFading());
    }

    // The action of a cancelled overlay comes at once too, and only once.
    calls.clear();
    // The overlay is cancelled at 0.25 s, while it is still fading in. Its action runs, but its
    // hiding half must not follow, so the curtain is still up at the end.
    curtain->ShowHideOverlay([&] { calls.push_back("between"); }, false);
    Advance(0.25f);
    curtain->Show([&] { calls.push_back("shown"); }, false);
    EXPECT_EQ(calls, std::vector<std::string>{"between"});
    Advance(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"between", "shown"}));
    EXPECT_TRUE(curtain->gameObject().ActiveSelf());
}

TEST_F(LoaderBetweenTest, OverlayShowsRunsTheActionAndHides)
{
    auto* hint = &MakeRect("Hint", Engine::Rect{0, 0, 10, 10}, &RectOf(*curtain)).gameObject();
    curtain->HintObject = hint;
    // The last argument picks the object shown on the curtain: true gives HintObject and switches
    // NormalObject off, false gives NormalObject.
    curtain->ShowHideOverlay([&] { calls.push_back("between"); }, true);
    EXPECT_FALSE(normal->ActiveSelf());
    EXPECT_TRUE(hint->ActiveSelf());
    // The first half second is the fade in, which ends with the action; the second is the fade
    // out. The whole overlay takes 1.0 s.
    Advance(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"between"});
    EXPECT_TRUE(curtain->gameObject().ActiveSelf());
    Advance(0.5f);
    EXPECT_FALSE(curtain->gameObject().ActiveSelf());
}

TEST_F(LoaderBetweenTest, TheTemplateArrivesUpAndHidesOnRequest)
{
    // The address must be registered before Instantiate can find the template under it.
    Nemora::UILoaderBetweenTemplate::Register(world->GetService<Engine::Assets>());
    Engine::GameObject* go =
        world->GetService<Engine::Assets>().Instantiate(Nemora::UILoaderBetweenTemplate::Address, &Root().transform());
    ASSERT_NE(go, nullptr);
    auto* arriving = go->GetComponent<UILoaderBetween>();
    ASSERT_NE(arriving, nullptr);
    ASSERT_EQ(arriving->LoaderBcgrImages.size(), 1u);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FLOAT_EQ(arriving->LoaderBcgrImages[0]->Alpha(), 1.0f);
    // The callback may be null, in which case the fade just ends with the object inactive.
    arriving->Hide(nullptr, false);
    Advance(0.5f);
    EXPECT_FALSE(go->ActiveSelf());
    arriving->Show([&] { calls.push_back("shown"); }, false);
    Advance(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"shown"});
    EXPECT_TRUE(arriving->NormalObject->ActiveSelf());
}

} // namespace
