/*
 * Tests the goal widget on its own, with a hand-built widget and goal in a bare engine world
 * instead of a whole match. InitWith binds a goal, and from then on changes made to the goal
 * (DeltaProgress, UpdateTime) must show up in the widget's labels, fills and marks. A reached goal
 * also grants its reward to the inventory of a root game manager, which is there only when a test
 * calls GiveProfile. The order of binding and subscribing matters where one goal follows another.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Prefs/Prefs.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/Utils/TimerFormat.h"
#include "game/General/Task.h"
#include "game/UI/Playground/UITasks.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/General/ProfileFixture.h"

namespace
{

using Engine::UI::Image;
using Engine::UI::Label;
using Engine::UI::RectTransform;

// Wires the widget's fields by code, since no template is loaded here, and prepares an unbound
// goal of 2000 points in 30 s that pays one SpeedUp. Each test binds the goal itself, so it can
// add a profile or its own handlers first.
class GoalWidgetTest : public EngineTest::WorldTest
{
  protected:
    void SetUp() override
    {
        RectTransform& root = RectTransform::Create("UITasks");
        widget = root.gameObject().AddComponent<Nemora::UITasks>();
        // Both helpers hang a new child under the widget's root and return a reference to the
        // component put on it.
        auto label = [&](const char* name)
        { return Engine::Ref<Label>(RectTransform::Create(name, root).gameObject().AddComponent<Label>()); };
        auto image = [&](const char* name)
        { return Engine::Ref<Image>(RectTransform::Create(name, root).gameObject().AddComponent<Image>()); };
        widget->Title = label("Title");
        widget->TimerText = label("Timer");
        widget->RewardImageBGImage = image("RewardBG");
        widget->RewardProgressImage = image("RewardFill");
        widget->ProgressSliderImage = image("Slider");
        widget->SuccessMark =
            Engine::Ref<Engine::GameObject>(&RectTransform::Create("Success", root).gameObject());
        widget->FailMark = Engine::Ref<Engine::GameObject>(&RectTransform::Create("Fail", root).gameObject());
        // Values for the reward icon's punch; the punch test relies on the 0.25 s when it picks
        // its tick counts.
        widget->PunchScaleFX = Engine::Vector3(0.5f);
        widget->PunchScaleDuration = 0.25f;
        goal = std::make_shared<Nemora::Task>();
        goal->Progress = Corvant::Item("Resource", "POINTS", 0, 2000);
        goal->Time = Corvant::Item("Resource", "TIME", 0, 30);
        goal->Reward = Corvant::Item("Powerup", "SpeedUp", 1);
    }
    // A root game manager whose profile has an empty inventory.
    std::shared_ptr<Corvant::ItemStore> GiveProfile()
    {
        auto store = std::make_shared<Corvant::ItemStore>();
        GameTest::StandInRootManager(*world, store);
        return store;
    }
    // The store may hold no such item before the first grant, which counts as 0.
    int Granted(const Corvant::ItemStore& Store) const
    {
        const Corvant::Item* item = Store.Get("Powerup", "SpeedUp");
        return item != nullptr ? item->Amount : 0;
    }
    // Both overloads read the object's own active flag, not its parents', so hiding the whole
    // widget does not change their answer.
    bool Shown(const Engine::Ref<Engine::GameObject>& Object) const { return Object->ActiveSelf(); }
    template <class T> bool Shown(const Engine::Ref<T>& Widget) const
    {
        return Widget->gameObject().ActiveSelf();
    }

    Nemora::UITasks* widget = nullptr;
    std::shared_ptr<Nemora::Task> goal;
};

TEST_F(GoalWidgetTest, ShowsPointsOverTargetAndTheRemainingTimeRefreshedOncePerSecond)
{
    widget->InitWith(goal);
    EXPECT_EQ(widget->Title->Text(), "0 / 2000");
    EXPECT_EQ(widget->ProgressSliderImage->FillAmount(), 0.0f);
    EXPECT_EQ(widget->TimerText->Text(), Corvant::TimerFormat::ShortTime_ZeroesFree(30));
    EXPECT_FALSE(Shown(widget->SuccessMark));
    EXPECT_FALSE(Shown(widget->FailMark));

    goal->DeltaProgress(500);
    EXPECT_EQ(widget->Title->Text(), "500 / 2000");
    // 500 of 2000 is 0.25, and the slider and the reward icon share that fraction.
    EXPECT_FLOAT_EQ(widget->ProgressSliderImage->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(widget->RewardProgressImage->FillAmount(), 0.25f);

    // 12 s used of 30 s leaves 18 s, but the label waits for its next refresh: after 32 ticks it
    // still shows 30, after 64 it has caught up.
    goal->UpdateTime(12.0f);
    Tick(32);
    EXPECT_EQ(widget->TimerText->Text(), Corvant::TimerFormat::ShortTime_ZeroesFree(30))
        << "not before the second";
    Tick(32);
    EXPECT_EQ(widget->TimerText->Text(), Corvant::TimerFormat::ShortTime_ZeroesFree(18));
}

TEST_F(GoalWidgetTest, AGainPastTheTargetEndsFullShowsSuccessAndGrantsTheRewardOnce)
{
    std::shared_ptr<Corvant::ItemStore> store = GiveProfile();
    widget->InitWith(goal);
    // 2600 of 2000 would be a fill of 1.3; both fills must stop at 1.
    goal->DeltaProgress(2600);
    EXPECT_EQ(widget->ProgressSliderImage->FillAmount(), 1.0f);
    EXPECT_EQ(widget->RewardProgressImage->FillAmount(), 1.0f);
    EXPECT_TRUE(Shown(widget->SuccessMark));
    EXPECT_FALSE(Shown(widget->FailMark));
    EXPECT_FALSE(Shown(widget->Title));
    EXPECT_FALSE(Shown(widget->TimerText));
    EXPECT_EQ(Granted(*store), 1);
    EXPECT_TRUE(world->GetService<Engine::Prefs>().HasKey("Inventory_cr")) << "the grant saved the profile";
    EXPECT_FALSE(widget->Task) << "unbound after the grant";
    // The ended goal may still be fed by the match, and neither more points nor a time past its
    // limit may grant again.
    goal->DeltaProgress(10);
    goal->UpdateTime(40.0f);
    EXPECT_EQ(Granted(*store), 1);
}

TEST_F(GoalWidgetTest, AGoalWhoseTimeRunsOutShowsFailureAndGrantsNothing)
{
    std::shared_ptr<Corvant::ItemStore> store = GiveProfile();
    widget->InitWith(goal);
    goal->DeltaProgress(100);
    // Uses up the whole 30 s with just 100 of 2000 points gained.
    goal->UpdateTime(30.0f);
    EXPECT_TRUE(Shown(widget->FailMark));
    EXPECT_FALSE(Shown(widget->SuccessMark));
    EXPECT_FALSE(Shown(widget->TimerText));
    EXPECT_EQ(Granted(*store), 0);
    // The label is hidden by now, yet its text would still change if the refresh kept running, so
    // the text is what gets compared.
    const std::string timer = widget->TimerText->Text();
    Tick(128);
    EXPECT_EQ(widget->TimerText->Text(), timer) << "the countdown stopped";
}

// The match binds the next goal from its own completion handler, which runs before the widget's,
// when no goal panel makes it wait.
TEST_F(GoalWidgetTest, ANextGoalBoundInsideTheCompletionKeepsItsDisplayAndTheEndedGoalStillGrants)
{
    std::shared_ptr<Corvant::ItemStore> store = GiveProfile();
    auto next = std::make_shared<Nemora::Task>();
    next->Progress = Corvant::Item("Resource", "POINTS", 0, 3000);
    next->Time = Corvant::Item("Resource", "TIME", 0, 30);
    // Added before the widget binds the goal, so on completion this handler is called first and
    // the widget is already on the next goal when its own turn comes.
    goal->EventOnTaskComplete.Add([&](int, int, int) { widget->InitWith(next); });
    widget->InitWith(goal);
    goal->DeltaProgress(2000);
    // The reward must come from the goal that ended, not from whatever the widget is bound to at
    // that moment; the next goal has no reward set.
    EXPECT_EQ(Granted(*store), 1);
    EXPECT_EQ(widget->Task, next);
    EXPECT_EQ(widget->Title->Text(), "0 / 3000");
    EXPECT_TRUE(Shown(widget->Title));
    EXPECT_TRUE(Shown(widget->TimerText));
    EXPECT_FALSE(Shown(widget->SuccessMark));
    EXPECT_FALSE(Shown(widget->FailMark));
    next->DeltaProgress(300);
    EXPECT_EQ(widget->Title->Text(), "300 / 3000") << "the next goal is followed";
}

TEST_F(GoalWidgetTest, WithoutARootManagerAReachedGoalGrantsNothingAndStaysBound)
{
    widget->InitWith(goal);
    goal->DeltaProgress(2000);
    EXPECT_TRUE(Shown(widget->SuccessMark));
    // The binding is dropped together with a grant; with no inventory to pay into, the goal stays
    // bound.
    EXPECT_EQ(widget->Task, goal);
}

TEST_F(GoalWidgetTest, GainsPunchTheRewardIconOneAtATime)
{
    widget->InitWith(goal);
    Engine::Transform& icon = widget->RewardImageBGImage->transform();
    goal->DeltaProgress(10);
    EXPECT_TRUE(widget->bPunchPlaying);
    // Four ticks land inside the 0.25 s punch, where the scale must differ from its rest value.
    Tick(4);
    const Engine::Vector3 mid = icon.LocalScale();
    EXPECT_NE(mid, Engine::Vector3(1.0f));
    goal->DeltaProgress(10); // during the punch: numbers only
    EXPECT_EQ(widget->Title->Text(), "20 / 2000");
    // A second tween on the same icon would start from a scale already in motion and could leave
    // it off 1, so there must be just one.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 1u);
    // 24 ticks in all outlast the punch, and the icon has to return to exactly its rest scale.
    Tick(20);
    EXPECT_FALSE(widget->bPunchPlaying);
    EXPECT_EQ(icon.LocalScale(), Engine::Vector3(1.0f));
}

TEST_F(GoalWidgetTest, NoGoalHidesTheWidgetAndTheNextGoalShowsItAgain)
{
    widget->InitWith(goal);
    std::shared_ptr<Nemora::Task> old = goal;
    widget->InitWith(nullptr);
    EXPECT_FALSE(widget->gameObject().ActiveSelf());
    old->DeltaProgress(100); // the old goal is no longer followed
    // The text is still the one from the binding; 100 / 2000 here would mean the widget kept its
    // subscription to the old goal.
    EXPECT_EQ(widget->Title->Text(), "0 / 2000");
    auto next = std::make_shared<Nemora::Task>();
    next->Progress = Corvant::Item("Resource", "POINTS", 0, 3000);
    widget->InitWith(next);
    EXPECT_EQ(widget->Title->Text(), "0 / 3000");
    EXPECT_TRUE(widget->gameObject().ActiveSelf());
}

} // namespace
