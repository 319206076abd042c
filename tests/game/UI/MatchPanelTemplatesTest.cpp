/*
 * Instantiates each of the three match panel templates and checks that it comes up inactive,
 * survives closing, and has its popup references and a painted card in place.
 */
#include <gtest/gtest.h>

#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "UI/Image.h"
#include "UI/Playground/MatchPanelTemplates.h"
#include "UI/Playground/RevivePanel.h"
#include "UI/Playground/UIGameOverPanel.h"
#include "UI/Playground/UITaskResultPanel.h"
#include "engine/UI/UITestUtil.h"

using Nemora::MatchPanelTemplates;

namespace
{

class MatchPanelTemplatesTest : public EngineTest::UITest
{
};

TEST_F(MatchPanelTemplatesTest, EveryPanelIsAHiddenKeptPopupWithPaintedParts)
{
    // The true option asks for real pixels, which the texture check at the end relies on; with
    // false the panels get sizes only.
    Nemora::RegisterMatchPanelTemplates(world->GetAssets(), Nemora::MatchPanelArtOptions{true});
    for (const char* address :
         {MatchPanelTemplates::RevivePanelAddress, MatchPanelTemplates::GameOverPanelAddress,
          MatchPanelTemplates::TaskResultPanelAddress})
    {
        SCOPED_TRACE(address);
        Engine::GameObject* go = world->GetAssets().Instantiate(address, &Root().transform());
        ASSERT_NE(go, nullptr);
        auto* popup = go->GetComponent<Corvant::PopupPanel>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_FALSE(popup->DeleteOnClose) << "the match shows it again and again";
        // These references are set by the template, and ScalableRect is dereferenced right below,
        // so a missing one must end the test here.
        ASSERT_TRUE(popup->Background.IsAlive());
        ASSERT_TRUE(popup->ScalableRect.IsAlive());
        ASSERT_TRUE(popup->InnerCGroup.IsAlive());
        // The card is the image on the object that ScalableRect points to. Each link from image to
        // sprite to texture is asserted before the next is followed.
        const auto* card = popup->ScalableRect->gameObject().GetComponent<Engine::UI::Image>();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetSprite(), nullptr);
        ASSERT_NE(card->GetSprite()->texture, nullptr);
        EXPECT_TRUE(card->GetSprite()->texture->HasPixels());
    }
}

} // namespace
