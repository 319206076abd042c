#pragma once
// Localises a text label placed in a scene: the label's authored text is the identifier it shows.
// The label is the object's UI label, or else its world-space text (set from code, or found at
// start).
//
// Contract: at start, unless code has already filled the label (IsInitialised) or the language
// service is not running yet, the label's authored text becomes Sid and the label shows its text.
// UpdateText shows the text of Sid in the given service; SetText shows a text chosen by code as it
// is, remembering Sid so a later language change refreshes it. With IsCheckForNewline every "\N"
// (backslash, capital N) is shown as a line break. Labels started before the service exists keep
// their identifier until UpdateText or SetText.

#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/TextRenderer.h"
#include "engine/UI/Label.h"

namespace Corvant
{

class Locale;

class LocaleText : public Engine::Component
{
  public:
    std::string Sid;
    bool IsInitialised = false;
    bool IsCheckForNewline = false;

    void SetLabel(Engine::UI::Label* label);
    void SetLabel(Engine::TextRenderer* label);
    bool HasLabel() const;

    void Start() override;
    // What Start does: takes the label's text as the identifier and shows its text; nothing when
    // code filled the label or before the language service is ready. A scene that starts before
    // the service calls it again for its waiting labels once the service is ready.
    void Localise();
    virtual void UpdateText(const Locale& Loc);
    virtual void SetText(const std::string& NewText, const std::string& NewSid);

    // "\N" replaced with a line break.
    static std::string ReplaceNewlineMarks(std::string_view text);

  private:
    void Show(std::string text);

    Engine::Ref<Engine::UI::Label> label_;
    Engine::Ref<Engine::TextRenderer> meshLabel_;
};

} // namespace Corvant
