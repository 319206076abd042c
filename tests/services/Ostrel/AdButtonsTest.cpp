/*
 * Drives the advertisement buttons and the consent button through raised clicks and reads the
 * outcome from the button's enabled state, the log and the rig. The rig's scripted driver ends an
 * advertisement only when a test calls Finish or Dismiss, so the locked time in between can be
 * observed. The consent cases also need the world's own mediation service, which supplies the
 * region and counts the calls.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/UI/Button.h"
#include "services/Ostrel/AdButton.h"
#include "services/Ostrel/InterstitialButton.h"
#include "services/Ostrel/UIConsentSettingsButton.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{

class AdButtonsTest : public EngineTest::WorldTest
{
  protected:
    OstrelTest::AdsRig ads;
    // The Button is added before T, so it is already on the object when T arrives, and the one
    // frame runs before any click is raised. With bButton false the second half of the pair is
    // null.
    template <class T> std::pair<T*, Engine::UI::Button*> Make(bool bButton = true)
    {
        Engine::GameObject* go = world->CreateGameObject("Button");
        Engine::UI::Button* button = bButton ? go->AddComponent<Engine::UI::Button>() : nullptr;
        T* t = go->AddComponent<T>();
        Tick(1);
        return {t, button};
    }
};

TEST_F(AdButtonsTest, TheRewardedButtonAsksUnderItsPlacementAndIsUsableAgainAfterTheResult)
{
    ads.Install(*world, false, false);
    auto [adButton, button] = Make<Ostrel::AdButton>();
    // Nothing is loaded at this point, so the click must leave the button usable. It records no
    // placement either, which is why two clicks end in a single entry below.
    button->EventOnClick.Raise();
    EXPECT_TRUE(log.Contains("[Halvane] Ad has not been loaded yet"));
    EXPECT_TRUE(button->Enabled());
    ads.Driver->bRewardedReady = true;
    button->EventOnClick.Raise();
    EXPECT_FALSE(button->Enabled()) << "locked while the advertisement runs";
    EXPECT_EQ(ads.Placements, std::vector<std::string>{"revive_hero"});
    ads.Driver->Finish(true);
    EXPECT_TRUE(log.Contains("[Halvane] Give reward to user!"));
    EXPECT_TRUE(button->Enabled());
}

TEST_F(AdButtonsTest, AButtonWithoutAButtonComponentSaysSo)
{
    Make<Ostrel::AdButton>(false);
    Make<Ostrel::InterstitialButton>(false);
    EXPECT_EQ(log.Count("[Halvane] Please add a Button component!"), 2u);
}

TEST_F(AdButtonsTest, TheInterstitialButtonStaysLockedUntilTheDismissalAndReportsTheCooldown)
{
    ads.Install(*world);
    auto [inter, button] = Make<Ostrel::InterstitialButton>();
    button->EventOnClick.Raise();
    EXPECT_TRUE(log.Contains("[Halvane] Inter was shown"));
    EXPECT_FALSE(button->Enabled());
    ads.Driver->Dismiss();
    EXPECT_TRUE(button->Enabled());
    // No frame has passed since the dismissal, so the cooldown has only just begun. A refused
    // click must not lock the button, because no dismissal would follow to unlock it.
    button->EventOnClick.Raise();
    EXPECT_TRUE(log.ContainsSubstring("[Halvane] Cooldown for ad has not finished! Can show inter in "));
    EXPECT_TRUE(button->Enabled());
}

TEST_F(AdButtonsTest, TheConsentButtonShowsOnlyInTheConsentRegionOnceTheServiceIsReady)
{
    struct Case
    {
        bool bReady;
        Engine::IAdMediationService::EConsentGeography geography;
        bool bShown;
    };
    const Case cases[] = {{false, Engine::IAdMediationService::EConsentGeography::Gdpr, false},
                          {true, Engine::IAdMediationService::EConsentGeography::Gdpr, true},
                          {true, Engine::IAdMediationService::EConsentGeography::Other, false}};
    for (const Case& c : cases)
    {
        world = std::make_unique<Engine::World>();
        ads = OstrelTest::AdsRig{};
        ads.Install(*world);
        ads.Driver->bStarted = c.bReady;
        auto& service = static_cast<Engine::LocalAdMediation&>(world->GetService<Engine::IAdMediationService>());
        service.SetGeography(c.geography);
        service.InitializeSdk();
        // At 64 frames a second this is half a second for the service to start before the button
        // is created.
        Tick(32);
        auto [consent, button] = Make<Brindlewar::UIConsentSettingsButton>();
        EXPECT_EQ(consent->gameObject().ActiveSelf(), c.bShown);
        if (c.bShown)
        {
            button->EventOnClick.Raise();
            EXPECT_EQ(service.CountCalls("ShowCmpForExistingUser"), 1u);
        }
    }
}

} // namespace
