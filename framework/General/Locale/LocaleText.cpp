/*
 * Binds one label to a text identifier and keeps what it shows in step with the language. Localise
 * takes the identifier from the label itself, SetText takes it from code, and UpdateText looks the
 * stored Sid up again; all three draw through Show.
 */
#include "framework/General/Locale/LocaleText.h"

#include "engine/Core/GameObject.h"
#include "framework/General/Locale/Locale.h"

namespace Corvant
{

void LocaleText::SetLabel(Engine::UI::Label* label)
{
    label_ = Engine::Ref<Engine::UI::Label>(label);
    // Dropping the other kind leaves at most one label bound, so Show never has two to choose
    // from.
    meshLabel_.Reset();
}

void LocaleText::SetLabel(Engine::TextRenderer* label)
{
    meshLabel_ = Engine::Ref<Engine::TextRenderer>(label);
    label_.Reset();
}

bool LocaleText::HasLabel() const
{
    return label_ || meshLabel_;
}

void LocaleText::Start() { Localise(); }

// Meant to succeed once per label: a second run would read the translated text back as Sid.
void LocaleText::Localise()
{
    if (IsInitialised || Locale::I() == nullptr)
        return;
    if (auto* label = GetComponent<Engine::UI::Label>())
        SetLabel(label);
    else if (auto* mesh = GetComponent<Engine::TextRenderer>())
        SetLabel(mesh);
    if (label_)
        Sid = label_->Text();
    else if (meshLabel_)
        Sid = meshLabel_->Text();
    else
        return;
    Show(Locale::GetText(Sid));
}

void LocaleText::UpdateText(const Locale& Loc)
{
    if (HasLabel())
        Show(Loc.Get(Sid));
}

void LocaleText::SetText(const std::string& NewText, const std::string& NewSid)
{
    Sid = NewSid;
    IsInitialised = true;
    if (HasLabel())
        Show(NewText);
}

std::string LocaleText::ReplaceNewlineMarks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The five characters of "AB\NC" become AB, a line break and C; a backslash at the very
        // end, or before a small n, is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'N')
        {
            out.push_back('\n');
            ++i;
        }
        else
            out.push_back(text[i]);
    }
    return out;
}

void LocaleText::Show(std::string text)
{
    if (IsCheckForNewline)
        text = ReplaceNewlineMarks(text);
    if (label_)
        label_->SetText(std::move(text));
    else if (meshLabel_)
        meshLabel_->SetText(std::move(text));
}

} // namespace Corvant
