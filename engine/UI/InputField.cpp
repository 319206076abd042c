/*
 * Holds the text of a one-line entry and the state of the edit in progress. Every change of the
 * text goes through Set, which filters it, cuts it to the limit, stores it, updates the label and
 * placeholder, and then tells listeners if asked. ActivateInputField opens an edit and EndEdit
 * closes it; focused_ marks the time between and keeps either from happening twice. While the
 * field is selected, OnUpdateSelected feeds the frame's input into Set, and DrawInCanvas places
 * the caret from the label's own layout.
 */
#include "engine/UI/InputField.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/CanvasDrawContext.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

namespace
{
// UTF-8 continuation bytes have 10 as their top two bits. In "é" (C3 A9), A9 masks to 80 and is
// one, while C3 masks to C0 and starts the character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Drops control characters (line breaks, tabs, ...) that a one-line field does not hold.
std::string Printable(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
    {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test,
        // losing all non-ASCII text.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            continue;
        out.push_back(ch);
    }
    return out;
}
} // namespace

std::size_t InputField::CountCharacters(const std::string& s)
{
    std::size_t n = 0;
    for (char c : s)
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++n;
    return n;
}

std::string InputField::FirstCharacters(const std::string& s, std::size_t n)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        if (!IsContinuation(static_cast<unsigned char>(s[i])))
        {
            // The cut falls at the start of character n + 1, so the last one kept has all its
            // bytes: two characters of "aéb" end at byte 3.
            if (count == n)
                return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

void InputField::RemoveLastCharacter(std::string& s)
{
    while (!s.empty())
    {
        // Pops continuation bytes until the lead byte has gone too, so no half character stays
        // behind. An empty string is left as it is.
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!IsContinuation(c))
            return;
    }
}

void InputField::Awake()
{
    Selectable::Awake();
    RefreshDisplay();
}

void InputField::OnDisable()
{
    if (focused_)
        EndEdit(false);
    Selectable::OnDisable();
}

void InputField::SetCharacterLimit(int limit)
{
    limit_ = limit < 0 ? 0 : limit;
    // Passing the current text through Set applies the new limit, and listeners hear of it only if
    // something was cut.
    Set(text_, true);
}

void InputField::SetTextComponent(Label* label)
{
    label_ = label;
    RefreshDisplay();
}

void InputField::SetPlaceholder(Graphic* g)
{
    placeholder_ = g;
    RefreshDisplay();
}

void InputField::Set(std::string text, bool notify)
{
    text = Printable(text);
    if (limit_ > 0)
        text = FirstCharacters(text, static_cast<std::size_t>(limit_));
    // Compared after filtering and cutting: with a limit of 3, typing "d" after "abc" gives "abc"
    // again and raises nothing.
    if (text == text_)
        return;
    text_ = std::move(text);
    // The display is updated before the event, so a listener already finds label and placeholder
    // in step with the text.
    RefreshDisplay();
    if (notify)
        EventOnValueChanged.Raise(text_);
}

void InputField::RefreshDisplay()
{
    if (Label* l = label_.Get())
    {
        // What was typed is shown as typed, never as markup.
        l->SetRichTextEnabled(false);
        l->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get())
        p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField()
{
    // A click can follow a selection that already opened the edit; returning here keeps
    // textAtFocus_ from being overwritten halfway.
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable())
        return;
    focused_ = true;
    textAtFocus_ = text_;
    focusTime_ = GetWorld().GetTime().unscaledTime;
    GetWorld().GetService<EventSystem>().RequestTextInput(true, RectTransform::Of(gameObject()).ScreenRect());
}

void InputField::DeactivateInputField()
{
    if (focused_)
        EndEdit(false);
}

void InputField::EndEdit(bool restore)
{
    // Cleared first, so a DeactivateInputField call caused by the steps below does not end the
    // edit a second time.
    focused_ = false;
    if (EventSystem* es = GetWorld().FindService<EventSystem>())
        es->RequestTextInput(false);
    // Restoring comes before the end event, which therefore carries the restored text.
    if (restore)
        Set(textAtFocus_, true);
    EventOnEndEdit.Raise(text_);
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
        ActivateInputField();
}

void InputField::OnUpdateSelected()
{
    if (!focused_)
        return;
    const InputState& input = GetWorld().GetService<InputState>();
    std::string next = text_;
    next += Printable(input.TextThisFrame());
    // Backspace acts after the typed text is added: "ab" with "c" and Backspace in one frame stays
    // "ab".
    if (input.GetKeyDown(Key::Backspace))
        RemoveLastCharacter(next);
    Set(std::move(next), true);
    const bool submit = input.GetKeyDown(Key::Return);
    const bool cancel = input.GetKeyDown(Key::Escape);
    if (!submit && !cancel)
        return;
    // Return wins when both keys go down in the same frame, so the typed text is kept.
    EndEdit(cancel && !submit);
    EventSystem& es = GetWorld().GetService<EventSystem>();
    // A listener of the end event may have selected something else, and that selection must stay.
    if (es.CurrentSelected() == &gameObject())
        es.SetSelected(nullptr);
}

void InputField::DrawInCanvas(const CanvasDrawContext& context)
{
    Label* label = label_.Get();
    if (!focused_ || !label || !label->IsActiveAndEnabled())
        return;
    // On for half a second, off for half a second, from the moment of focus.
    const double phase = std::fmod(GetWorld().GetTime().unscaledTime - focusTime_, 1.0);
    if (phase >= 0.5)
        return;
    const Label::TextLayout& layout = label->Layout();
    RectTransform& lrt = RectTransform::Of(label->gameObject());
    const Rect r = lrt.GetRect();
    // Average line height of the block, or the font size when there is no text to measure.
    const float height = layout.pieces.empty() ? label->FontSize() : layout.size.y / std::max(layout.lines, 1);
    Vector2 at(r.x, r.y + r.height - height);
    if (!layout.pieces.empty())
    {
        // The last piece's width includes its trailing spaces, so the caret moves on when a space
        // is typed.
        const Label::Piece& last = layout.pieces.back();
        at = Vector2(last.position.x + last.width, last.position.y);
    }
    // 8% of the font size but at least one unit: size 32 gives 2.56, size 10 gives 1.
    const float width = std::max(1.0f, label->FontSize() * 0.08f);
    DrawItem item = context.MakeItem(DrawKind::RoundedRect, lrt, label->GetColor());
    item.model = glm::translate(item.model, Vector3(at, 0.0f));
    item.size = Vector2(width, height);
    item.pivot = Vector2(0.0f);
    item.radius = 0.0f;
    context.Add(std::move(item));
}

} // namespace Engine::UI
