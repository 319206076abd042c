/*
 * Runs an Animator through a small panel graph of four states, driven by a bool, an int and a
 * trigger. The constructor builds the graph, and the enter and exit callbacks of its states write
 * to a journal, which shows the order of events as well as the final state. Parameter changes take
 * effect at the next Tick, so the tests set a value, tick, and then look at the state.
 */
#include <gtest/gtest.h>

#include "engine/UI/Animator.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class AnimatorTest : public EngineTest::WorldTest
{
protected:
    AnimatorTest()
    {
        anim = world->CreateGameObject("panel")->AddComponent<Animator>();
        anim->AddBool("Open");
        anim->AddInt("Stars");
        anim->AddTrigger("Pop");
        for (const char* s : {"Closed", "Opening", "Opened", "Celebrate"})
        {
            const std::string name = s;
            Animator::StateCallbacks cb;
            // name is copied into the callbacks because they outlive this loop iteration; a
            // reference to it would dangle.
            cb.onEnter = [this, name] { journal.push_back("enter " + name); };
            cb.onExit = [this, name] { journal.push_back("exit " + name); };
            // Opening lasts 0.25 s, which is 16 frames, and the other states have no length.
            anim->AddState(name, name == "Opening" ? 0.25f : 0.0f, cb);
        }
        anim->AddTransition("Closed", "Opening", {{"Open", AnimatorConditionMode::If}});
        anim->AddTransition("Opening", "Opened", {}, 1.0f); // when the opening has played
        anim->AddTransition("Opened", "Closed", {{"Open", AnimatorConditionMode::IfNot}});
        // Both conditions must hold at once, and Greater is strict: Stars at 2 is not enough, 3
        // is.
        anim->AddAnyStateTransition("Celebrate", {{"Pop", AnimatorConditionMode::If},
                                                  {"Stars", AnimatorConditionMode::Greater, 2}});
        anim->AddTransition("Celebrate", "Opened", {{"Stars", AnimatorConditionMode::Equals, 0}});
    }
    Animator* anim = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(AnimatorTest, ParametersDriveTheTransitionsOncePerFrame)
{
    EXPECT_EQ(anim->CurrentState(), "Closed");
    // The first state added is the default, and it is entered before any Tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Closed"}));
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Closed");

    anim->SetBool("Open", true);
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Opening");
    // The frame that enters Opening does not count towards its length, so the exit time is reached
    // 16 ticks after it.
    Tick(15); // 15/64 s < 0.25 s
    EXPECT_EQ(anim->CurrentState(), "Opening");
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Opened") << "exit time reached at 16/64 s";
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Closed", "exit Closed", "enter Opening", "exit Opening",
                                                 "enter Opened"}));
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem)
{
    anim->SetTrigger("Pop");
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Closed") << "Stars is not above 2 yet";
    EXPECT_TRUE(anim->GetBool("Pop")) << "an unused trigger waits";
    anim->SetInteger("Stars", 3);
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Celebrate");
    EXPECT_FALSE(anim->GetBool("Pop"));
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Celebrate") << "no re-entry: the trigger was used";
    anim->SetInteger("Stars", 0);
    // Open is still false, so Opened could go on to Closed. A single transition per frame is what
    // leaves the state at Opened here.
    Tick();
    EXPECT_EQ(anim->CurrentState(), "Opened");
}

TEST_F(AnimatorTest, DisablingStopsItAndEnablingRestartsFromTheDefault)
{
    anim->SetBool("Open", true);
    Tick();
    anim->SetEnabled(false);
    anim->SetBool("Open", false);
    // A disabled animator reports an empty state name however long it stays off.
    Tick(40);
    EXPECT_EQ(anim->CurrentState(), "");
    anim->SetEnabled(true);
    EXPECT_EQ(anim->CurrentState(), "Closed");
    EXPECT_FALSE(anim->GetBool("Open")) << "parameters back at their defaults";

    // With this set, switching off and on again resumes the state instead of returning to Closed.
    anim->SetKeepStateOnDisable(true);
    anim->SetBool("Open", true);
    Tick();
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(anim->CurrentState(), "Opening");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored)
{
    anim->SetBool("Missing", true);
    // Open is a bool, so the integer setter logs the mismatch and leaves it false.
    anim->SetInteger("Open", 3);
    EXPECT_TRUE(log.Contains("Animator: parameter 'Missing' does not exist"));
    EXPECT_TRUE(log.Contains("Animator: parameter 'Open' is not a int"));
    EXPECT_FALSE(anim->GetBool("Open"));
    anim->Play("Nowhere");
    EXPECT_TRUE(log.Contains("Animator: no state 'Nowhere'"));
    EXPECT_EQ(anim->CurrentState(), "Closed");
}
