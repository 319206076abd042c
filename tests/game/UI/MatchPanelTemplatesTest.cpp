#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Image.h"
#include "game/UI/Playground/MatchPanelTemplates.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "tests/engine/UI/UITestUtil.h"

using Nemora::MatchPanelTemplates;

namespace
{

class MatchPanelTemplatesTest : public EngineTest::UITest
{
};

TEST_F(MatchPanelTemplatesTest, EveryPanelIsAHiddenKeptPopupWithPaintedParts)
{
    Nemora::RegisterMatchPanelTemplates(world->GetService<Engine::Assets>(), Nemora::MatchPanelArtOptions{true});
    for (const char* address :
         {MatchPanelTemplates::RevivePanelAddress, MatchPanelTemplates::GameOverPanelAddress,
          MatchPanelTemplates::TaskResultPanelAddress})
    {
        SCOPED_TRACE(address);
        Engine::GameObject* go = world->GetService<Engine::Assets>().Instantiate(address, &Root().transform());
        ASSERT_NE(go, nullptr);
        auto* popup = go->GetComponent<Corvant::PopupPanel>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_FALSE(popup->DeleteOnClose) << "the match shows it again and again";
        ASSERT_TRUE(popup->Background.IsAlive());
        ASSERT_TRUE(popup->ScalableRect.IsAlive());
        ASSERT_TRUE(popup->InnerCGroup.IsAlive());
        const auto* card = popup->ScalableRect->gameObject().GetComponent<Engine::UI::Image>();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetSprite(), nullptr);
        ASSERT_NE(card->GetSprite()->texture, nullptr);
        EXPECT_TRUE(card->GetSprite()->texture->HasPixels());
    }
}

} // namespace
