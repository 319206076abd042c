#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Render/TextRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Locale/LocaleText.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/UI/Panels/UIManager.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Corvant::Constants;
using Corvant::Locale;
using Corvant::LocaleText;

class LocaleTextTest : public EngineTest::WorldTest
{
  protected:
    LocaleTextTest()
    {
        world->GetService<Engine::Assets>().SetRoot(
            (std::filesystem::path(__FILE__).parent_path() / "../../../../assets").lexically_normal());
        Locale::RegisterBuiltInLanguageFiles(world->GetService<Engine::Assets>());
        world->GetService<Engine::Assets>().RegisterText(
            "Locale_en", R"({"LanguageCode":"en","Data":[{"SID":"SID_LANGUAGE_NAME","LString":"English"},)"
                         R"({"SID":"SID_TWO_LINES","LString":"One\\NTwo\\N"}]})");
    }
    void StartLocale()
    {
        Corvant::Persistence::SetLang(Constants::Lang::en);
        locale = world->CreateGameObject("Locale")->AddComponent<Locale>();
        locale->Init();
        Tick();
        ASSERT_EQ(Locale::I(), locale);
    }
    // A UI label with its authored text and the localising component beside it.
    std::pair<Engine::UI::Label*, LocaleText*> MakeLabel(const std::string& authored, bool newline = false,
                                                         Engine::GameObject* parent = nullptr)
    {
        auto* go = world->CreateGameObject("Label", parent ? &parent->transform() : nullptr);
        auto* label = go->AddComponent<Engine::UI::Label>();
        label->SetText(authored);
        auto* text = go->AddComponent<LocaleText>();
        text->IsCheckForNewline = newline;
        return {label, text};
    }
    Locale* locale = nullptr;
};

TEST_F(LocaleTextTest, LabelShowsTheTextOfItsAuthoredIdentifierAtStart)
{
    StartLocale();
    auto [label, text] = MakeLabel("SID_LANGUAGE_NAME");
    EXPECT_EQ(label->Text(), "SID_LANGUAGE_NAME"); // not inside the call that created it
    Tick();
    EXPECT_EQ(text->Sid, "SID_LANGUAGE_NAME");
    EXPECT_EQ(label->Text(), "English");
}

TEST_F(LocaleTextTest, WorldSpaceTextIsLocalisedToo)
{
    StartLocale();
    auto* go = world->CreateGameObject("Name");
    auto* mesh = go->AddComponent<Engine::TextRenderer>();
    mesh->SetText(" SID_LANGUAGE_NAME ");
    go->AddComponent<LocaleText>();
    auto* bare = world->CreateGameObject("Bare")->AddComponent<LocaleText>(); // no label at all
    Tick();
    EXPECT_EQ(mesh->Text(), "English");
    EXPECT_FALSE(bare->HasLabel());
    EXPECT_TRUE(bare->Sid.empty());
}

TEST_F(LocaleTextTest, LabelStartedBeforeTheServiceKeepsItsIdentifier)
{
    auto [label, text] = MakeLabel("SID_LANGUAGE_NAME");
    Tick();
    StartLocale();
    Tick();
    // A service that comes later does not reach back to a label that started without one, so the
    // test binds label and identifier by hand and updates it.
    EXPECT_EQ(label->Text(), "SID_LANGUAGE_NAME");
    text->SetLabel(label);
    text->Sid = "SID_LANGUAGE_NAME";
    text->UpdateText(*locale);
    EXPECT_EQ(label->Text(), "English");
}

// A language change refreshes the localised labels under the interface's main canvas, inactive
// ones included; labels elsewhere keep their text.
TEST_F(LocaleTextTest, TextSetByCodeIsShownAsIsAndRefreshedOnLanguageChange)
{
    StartLocale();
    Engine::GameObject* mainCanvas = world->CreateGameObject("MainCanvas");
    mainCanvas->SetTag(Corvant::UIManager::MainCanvasTag);
    mainCanvas->AddComponent<Engine::UI::Canvas>();
    auto [label, text] = MakeLabel("SID_LANGUAGE_NAME", false, mainCanvas);
    text->SetLabel(label);
    text->SetText("Player 7", "SID_LANGUAGE_NAME");
    Tick();
    EXPECT_TRUE(text->IsInitialised);
    EXPECT_EQ(label->Text(), "Player 7"); // start leaves a label filled by code alone

    auto [hiddenLabel, hiddenText] = MakeLabel("SID_LANGUAGE_NAME", false, mainCanvas);
    auto [elsewhereLabel, elsewhereText] = MakeLabel("SID_LANGUAGE_NAME");
    Tick();
    hiddenLabel->gameObject().SetActive(false);
    locale->ChangeLanguage(Constants::Lang::ru);
    Tick(2);
    EXPECT_EQ(label->Text(), "Русский");
    EXPECT_EQ(hiddenLabel->Text(), "Русский"); // inactive labels are refreshed as well
    EXPECT_EQ(elsewhereLabel->Text(), "English") << "not under the main canvas";
}

TEST_F(LocaleTextTest, NewlineMarksBecomeLineBreaksWhenAsked)
{
    StartLocale();
    auto [plain, plainText] = MakeLabel("SID_TWO_LINES");
    auto [broken, brokenText] = MakeLabel("SID_TWO_LINES", true);
    Tick();
    EXPECT_EQ(plain->Text(), "One\\NTwo\\N");
    EXPECT_EQ(broken->Text(), "One\nTwo\n");
    brokenText->SetText("a\\Nb", "SID_TWO_LINES");
    EXPECT_EQ(broken->Text(), "a\nb");

    // Only a backslash directly before a capital N is a mark. Of two backslashes before N the
    // first stays and the second goes with the N; a lower-case n and a backslash after the N are
    // left alone.
    const std::map<std::string, std::string> cases = {
        {"", ""}, {"\\N", "\n"}, {"\\n", "\\n"}, {"\\\\N", "\\\n"}, {"x\\N\\Ny", "x\n\ny"}, {"N\\", "N\\"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(LocaleText::ReplaceNewlineMarks(in), out) << in;
}

} // namespace
