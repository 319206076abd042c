/*
 * Follows an input field through an edit: focus by click or Select(), typed text, keys, and the
 * different ways an edit ends. The fixture joins a field with a text label and a placeholder and
 * records its callbacks in ends, values and hook. Type() and Press() queue input and run one
 * frame, after which the tests compare text and records. The records are compared as whole lists,
 * so a repeated or missing callback fails as well as a wrong text.
 */
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class InputFieldTest : public EngineTest::UITest
{
protected:
    InputFieldTest()
    {
        auto& bg = MakeImage("field", Rect{100, 100, 300, 60});
        field = bg.gameObject().AddComponent<InputField>();
        RectTransform& textRect = RectTransform::Create("text", RectOf(bg));
        textRect.Stretch();
        label = textRect.gameObject().AddComponent<Label>();
        // The label is stretched over the whole field. With its raycasts off, a tap lands on the
        // background image, which carries the field.
        label->SetRaycastTarget(false);
        RectTransform& placeholderRect = RectTransform::Create("placeholder", RectOf(bg));
        placeholder = placeholderRect.gameObject().AddComponent<Label>();
        placeholder->SetText("Your name");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->EventOnEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
        field->EventOnValueChanged.Add([this](const std::string& s) { values.push_back(s); });
        Events().SetTextInputHook([this](bool on, const Rect& area) {
            hook.push_back(on);
            hookArea = area;
        });
    }
    void Type(const std::string& text)
    {
        world->GetService<Engine::InputState>().Text(text);
        Tick();
    }
    void Press(Key k)
    {
        world->GetService<Engine::InputState>().KeyDown(k);
        world->GetService<Engine::InputState>().KeyUp(k);
        Tick();
    }

    InputField* field = nullptr;
    Label* label = nullptr;
    Label* placeholder = nullptr;
    std::vector<std::string> ends;
    std::vector<std::string> values;
    std::vector<bool> hook;
    Rect hookArea;
};

} // namespace

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused)
{
    Type("ignored");
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(placeholder->Enabled());

    Events().InjectClick({200, 130});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(hook, (std::vector<bool>{true}));
    EXPECT_EQ(hookArea, (Rect{100, 100, 300, 60})) << "the platform learns where the text goes";
    Type("Wor");
    // Letter and newline arrive as one text. The letter is kept, the newline is dropped, and
    // values gets a single new entry.
    Type("m\n");
    EXPECT_EQ(field->Text(), "Worm") << "control characters are dropped";
    EXPECT_EQ(label->Text(), "Worm");
    EXPECT_FALSE(placeholder->Enabled());
    EXPECT_EQ(values, (std::vector<std::string>{"Wor", "Worm"}));
}

TEST_F(InputFieldTest, ReturnEndsTheEditAndGivesUpTheSelection)
{
    field->Select();
    Type("Ann");
    Press(Key::Backspace);
    Press(Key::Return);
    EXPECT_EQ(ends, (std::vector<std::string>{"An"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(Events().CurrentSelected(), nullptr);
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));
    // The edit is over, so this text must not reach the field.
    Type("x");
    EXPECT_EQ(field->Text(), "An");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndEscapeRestores)
{
    field->SetText("Bob");
    // Drops anything the SetText above may have reported, so that values holds only what the edits
    // cause.
    values.clear();
    Events().InjectClick({200, 130});
    Type("by");
    Events().InjectClick({900, 600}); // empty screen
    EXPECT_EQ(ends, (std::vector<std::string>{"Bobby"}));

    Events().InjectClick({200, 130});
    Type("!!");
    // Escape goes back to the text at the start of this edit, "Bobby", not to the "Bob" from
    // before the first one. Restoring counts as a change and as an end of the edit, so both lists
    // gain another "Bobby".
    Press(Key::Escape);
    EXPECT_EQ(field->Text(), "Bobby");
    EXPECT_EQ(ends, (std::vector<std::string>{"Bobby", "Bobby"}));
    EXPECT_EQ(values, (std::vector<std::string>{"Bobby", "Bobby!!", "Bobby"}));
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes)
{
    field->SetCharacterLimit(4);
    field->Select();
    Type("Жук");
    // In UTF-8 each of these letters takes two bytes. Three letters are already in, so only the
    // first of the four new ones fits the limit.
    Type("ёжик");
    EXPECT_EQ(field->Text(), "Жукё");
    Press(Key::Backspace);
    EXPECT_EQ(field->Text(), "Жук");
    // Lowering the limit cuts the text that is already there, without waiting for more typing.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->Text(), "Жу");
    EXPECT_EQ(InputField::CountCharacters("héllo"), 5u);
}

TEST_F(InputFieldTest, DisablingTheFieldEndsTheEdit)
{
    field->Select();
    Type("ab");
    // Deactivating the object ends the edit at once, with no Tick() in between, and text input is
    // switched off with it.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(Events().TextInputActive());
}
