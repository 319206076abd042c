/*
 * Checks that the advertisement driver's Init is held back until consent is known. Each test sets
 * up the world first (panel prefab, canvas, stored preference), then boots one object carrying a
 * scripted driver, the consent gate and the facade, and reads the outcome from the driver's Init
 * count, the mediation service and the log. The "UserAcceptTerms" preference is what tells a later
 * start from a first one.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/Prefs/Prefs.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "services/Ostrel/AdsManager.h"
#include "services/Ostrel/TermsAndATT.h"
#include "services/Ostrel/UITermsPanel.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{
constexpr const char* PanelAddress = "Test/TermsPanel.prefab";

class TermsAndATTTest : public EngineTest::WorldTest
{
  protected:
    OstrelTest::ScriptedMediationDriver* driver = nullptr;
    Ostrel::TermsAndATT* terms = nullptr;
    Ostrel::AdsManager* facade = nullptr;

    void RegisterPanel()
    {
        world->GetService<Engine::Assets>().RegisterPrefab(PanelAddress, "TermsPanel", [](Engine::GameObject& root) {
            Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Of(root);
            auto* panel = root.AddComponent<Ostrel::UITermsPanel>();
            // Both buttons are children of the panel's root, and the panel keeps pointers to them
            // so a test can raise their clicks directly.
            panel->AcceptButton =
                Engine::UI::RectTransform::Create("Accept", rect).gameObject().AddComponent<Engine::UI::Button>();
            panel->PrivacyButton =
                Engine::UI::RectTransform::Create("Privacy", rect).gameObject().AddComponent<Engine::UI::Button>();
            panel->PrivacyLink = "https://example.invalid/privacy";
        });
    }
    void Canvas() { world->CreateGameObject("Canvas")->AddComponent<Engine::UI::Canvas>(); }
    // The boot scene's advertisement object with the consent gate on.
    void Boot(const char* templateAddress = PanelAddress)
    {
        // Components wake only once the build ends, so the template address, the consent switch
        // and the key are all in place before the gate or the facade reads them.
        world->BeginBuild();
        Engine::GameObject* go = world->CreateGameObject("AdsManager");
        driver = go->AddComponent<OstrelTest::ScriptedMediationDriver>();
        terms = go->AddComponent<Ostrel::TermsAndATT>();
        terms->TermsPanelPrefab = templateAddress;
        facade = go->AddComponent<Ostrel::AdsManager>();
        facade->bUseTermsAndATT = true;
        facade->CustomSettings.SDKKey = "test-key";
        world->EndBuild();
    }
    Engine::LocalAdMediation& Service()
    {
        // The cast is unchecked: it holds only while the world's mediation service is the local
        // one.
        return static_cast<Engine::LocalAdMediation&>(world->GetService<Engine::IAdMediationService>());
    }
};

TEST_F(TermsAndATTTest, AFirstRunShowsThePanelAndTheServiceStartsOnlyAfterAcceptance)
{
    RegisterPanel();
    Canvas();
    Boot();
    Tick(2);
    ASSERT_TRUE(terms->PanelInstance);
    EXPECT_EQ(driver->Inits, 0) << "nothing starts before the player accepts";
    EXPECT_FALSE(Ostrel::AdsManager::Ready());
    terms->PanelInstance->PrivacyButton->EventOnClick.Raise();
    EXPECT_EQ(world->GetService<Engine::Application>().OpenedURLs(),
              std::vector<std::string>{"https://example.invalid/privacy"});
    // Acceptance takes effect within the click: the preference, the consent and the single Init
    // are checked with no tick between. Ready follows because the scripted driver counts as
    // initialized once Inits is above 0.
    terms->PanelInstance->AcceptButton->EventOnClick.Raise();
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("UserAcceptTerms"), 1);
    EXPECT_TRUE(Service().HasUserConsent());
    EXPECT_EQ(driver->Inits, 1);
    EXPECT_TRUE(Ostrel::AdsManager::Ready());
    Tick(1);
    EXPECT_FALSE(terms->PanelInstance) << "the panel hides itself";
}

TEST_F(TermsAndATTTest, ALaterStartPassesTheStoredConsentBeforeStartingAndShowsNoPanel)
{
    RegisterPanel();
    Canvas();
    world->GetService<Engine::Prefs>().SetInt("UserAcceptTerms", 1);
    Boot();
    // The panel and canvas were both available, so a missing panel here comes from the stored 1.
    // No tick has run either, so consent and Init must happen during Boot itself.
    EXPECT_FALSE(terms->PanelInstance);
    EXPECT_TRUE(Service().HasUserConsent());
    EXPECT_EQ(driver->Inits, 1);
}

TEST_F(TermsAndATTTest, NoCanvasOrNoTemplateIsLoggedAndTheServiceWaits)
{
    struct Case
    {
        bool bCanvas;
        bool bTemplate;
        const char* line;
    };
    const Case cases[] = {
        {false, true, "Ostrel: Unable to find proper canvas for Terms panel!"},
        {true, false, "Ostrel: No template for the Terms panel; consent cannot be asked!"},
    };
    for (const Case& c : cases)
    {
        // A new world keeps one case's canvas or prefab out of the next, and clearing the log
        // stops an earlier line from satisfying a later check.
        world = std::make_unique<Engine::World>();
        log.Clear();
        if (c.bTemplate)
            RegisterPanel();
        if (c.bCanvas)
            Canvas();
        Boot(c.bTemplate ? PanelAddress : "");
        Tick(2);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(driver->Inits, 0);
        EXPECT_FALSE(Ostrel::AdsManager::Ready());
    }
}

} // namespace
