#pragma once
// A one-line text entry. Selecting it (a press on it, or Select()) focuses it: it asks the event
// system for the platform's text input (the window back end starts SDL text entry) and, once per
// frame while selected, takes the frame's typed text (control characters dropped, up to the
// character limit counted in UTF-8 code points), Backspace (removes the last character) and Return
// (ends the edit and gives up the selection); Escape puts back the text it had when focused and
// ends the edit. Losing the selection or being disabled ends the edit too. Every change of the
// text raises EventOnValueChanged; every end of an edit raises EventOnEndEdit with the final text.
// The text shows in the text label, the placeholder graphic while the text is empty; a caret
// blinks after the text while focused.

#include <string>

#include "engine/Core/Event.h"
#include "engine/UI/ICanvasElement.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI
{

class Graphic;
class Label;

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ICanvasElement
{
public:
    InputField() { MarkUIKind(UICanvasElement); }
    void Awake() override;
    void OnDisable() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // 0: no limit. Cuts the current text when it is longer.
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);

    Label* TextComponent() const { return label_.Get(); }
    void SetTextComponent(Label* label);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> EventOnValueChanged;
    Event<const std::string&> EventOnEndEdit;

    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void OnPointerClick(PointerEventData& e) override;
    void DrawInCanvas(const CanvasDrawContext& context) override;

    // UTF-8 helpers (code points).
    static std::size_t CountCharacters(const std::string& s);
    static std::string FirstCharacters(const std::string& s, std::size_t n);
    static void RemoveLastCharacter(std::string& s);

private:
    void Set(std::string text, bool notify);
    void RefreshDisplay();
    void EndEdit(bool restore);

    std::string text_;
    std::string textAtFocus_;
    int limit_ = 0;
    Ref<Label> label_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    double focusTime_ = 0.0;
};

} // namespace Engine::UI
