/*
 * Instantiates the match panels from their registered templates and checks what the match relies
 * on: they start hidden, survive closing, have their popup parts in place, and the goal result's
 * text fits its card. One test registers the templates with painted art and inspects the card's
 * texture, the other registers them without it and measures rectangles. Registration has to come
 * before Instantiate, so each test begins with its own.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Button.h"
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
    // True asks for painted pixels, which the HasPixels check needs; the layout test passes false
    // because it only measures.
    Nemora::RegisterMatchPanelTemplates(world->GetService<Engine::Assets>(), Nemora::MatchPanelArtOptions{true});
    for (const char* address :
         {MatchPanelTemplates::RevivePanelAddress, MatchPanelTemplates::GameOverPanelAddress,
          MatchPanelTemplates::TaskResultPanelAddress})
    {
        SCOPED_TRACE(address);
        Engine::GameObject* go = world->GetService<Engine::Assets>().Instantiate(address, &Root().transform());
        ASSERT_NE(go, nullptr);
        // Looked up by the common base, so the same checks serve every panel in the list whatever
        // its own class.
        auto* popup = go->GetComponent<Corvant::PopupPanel>();
        ASSERT_NE(popup, nullptr);
        // ActiveSelf reads the panel's own flag, so the state of its parent cannot hide a panel
        // that starts shown.
        EXPECT_FALSE(go->ActiveSelf());
        EXPECT_FALSE(popup->DeleteOnClose) << "the match shows it again and again";
        ASSERT_TRUE(popup->Background.IsAlive());
        ASSERT_TRUE(popup->ScalableRect.IsAlive());
        ASSERT_TRUE(popup->InnerCGroup.IsAlive());
        // The card is the image on ScalableRect. Image, sprite and texture are asserted one after
        // another, so a failure names the absent link and no null is followed.
        const auto* card = popup->ScalableRect->gameObject().GetComponent<Engine::UI::Image>();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->GetSprite(), nullptr);
        ASSERT_NE(card->GetSprite()->texture, nullptr);
        EXPECT_TRUE(card->GetSprite()->texture->HasPixels());
    }
}

// The goal result's description, however long (a translation takes three lines), sits between the
// reward's icon and the buttons, touching neither.
TEST_F(MatchPanelTemplatesTest, TheGoalDescriptionWrapsClearOfTheIconAndTheButtons)
{
    Nemora::RegisterMatchPanelTemplates(world->GetService<Engine::Assets>(), Nemora::MatchPanelArtOptions{false});
    Engine::GameObject* go =
        world->GetService<Engine::Assets>().Instantiate(MatchPanelTemplates::TaskResultPanelAddress, &Root().transform());
    ASSERT_NE(go, nullptr);
    // The template arrives hidden; the text is measured on the panel as it is when shown.
    go->SetActive(true);
    auto* panel = go->GetComponent<Nemora::UITaskResultPanel>();
    ASSERT_NE(panel, nullptr);
    Engine::UI::Label& description = *panel->RewardDescription.Get();
    // The parent of the reward image is measured, because it is the disc around the icon that the
    // text must clear.
    const Engine::Rect icon = Engine::UI::RectTransform::Of(panel->TaskRewardImage->transform().Parent()->gameObject()).ScreenRect();
    const Engine::Rect button = Engine::UI::RectTransform::Of(panel->AdButton->gameObject()).ScreenRect();
    // The texts run from a short sentence to one meant to need three lines or more, so the same
    // checks meet both a small and a full block.
    for (const char* text : {"Pull in food from further away.",
                             "\xD0\x9F\xD1\x80\xD0\xB8\xD1\x82\xD1\x8F\xD0\xB3\xD0\xB8\xD0\xB2\xD0\xB0\xD0\xB9\xD1\x82\xD0\xB5 "
                             "\xD0\xB5\xD0\xB4\xD1\x83 \xD1\x81 \xD0\xB1\xD0\xBE\xD0\xBB\xD1\x8C\xD1\x88\xD0\xB5\xD0\xB3\xD0\xBE "
                             "\xD1\x80\xD0\xB0\xD1\x81\xD1\x81\xD1\x82\xD0\xBE\xD1\x8F\xD0\xBD\xD0\xB8\xD1\x8F.",
                             "A boost with a very long description that a translation could well run to, taking "
                             "three lines of the card or more than that at the full size of its text."})
    {
        SCOPED_TRACE(text);
        description.SetText(text);
        const Engine::UI::Label::TextLayout& layout = description.Layout();
        const Engine::Rect rect = description.GetRectTransform().ScreenRect();
        // The block, centred in its rect (the canvas is unscaled here).
        const float top = rect.y + rect.height * 0.5f + layout.size.y * 0.5f;
        // For a rect at y 100 with height 80 and a text 40 high, the centre is 140, so the block
        // runs from 120 to 160.
        const float bottom = rect.y + rect.height * 0.5f - layout.size.y * 0.5f;
        // The block must first fit its own rect; the 0.01 absorbs float rounding.
        EXPECT_LE(layout.size.x, rect.width + 0.01f);
        EXPECT_LE(layout.size.y, rect.height + 0.01f);
        // Here y grows upwards: icon.y is the icon's lower edge, and the button's upper edge is
        // its y plus its height. Both comparisons are strict, so touching fails too.
        EXPECT_LT(top, icon.y) << "below the icon's disc";
        EXPECT_GT(bottom, button.y + button.height) << "above the buttons";
    }
}

} // namespace
