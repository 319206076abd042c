/*
 * Builds the terms panel's object tree when the prefab is made: the backdrop on the root, a card
 * centred on it, then captions and buttons on the card. Caption is the common base, since
 * PlainButton also uses it for its label. The panel component comes last and is handed its three
 * buttons and the link, and it must have them before its Awake binds the clicks.
 */
#include "game/UI/General/TermsPanelTemplate.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Locale/LocaleText.h"
#include "game/UI/General/UITermsStartPanel.h"

namespace Nemora
{

namespace
{
using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;

const Color Dim(0.02f, 0.03f, 0.06f, 0.86f);
const Color Card(0.11f, 0.13f, 0.19f, 1.0f);
const Color Ink(0.91f, 0.93f, 0.96f, 1.0f);
const Color Accept(0.51f, 0.78f, 0.52f, 1.0f);
const Color Quiet(0.6f, 0.65f, 0.75f, 1.0f);
const Color Dark(0.06f, 0.07f, 0.11f, 1.0f);

Engine::UI::Label& Caption(RectTransform& parent, const char* name, const char* sid, Vector2 anchor, Vector2 size,
                           Vector2 offset, float fontSize, const Color& color)
{
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, size, offset);
    auto* label = rect.gameObject().AddComponent<Engine::UI::Label>();
    label->SetFontSize(fontSize);
    // A long translation shrinks to at most half the size before it overflows: the title may go
    // from 38 down to 19.
    label->SetAutoSize(true, fontSize * 0.5f, fontSize);
    label->SetWrap(true);
    label->SetColor(color);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // Captions leave the pointer to what lies behind them, such as the button a label covers.
    label->SetRaycastTarget(false);
    // The identifier itself is the text until LocaleText replaces it.
    label->SetText(sid);
    auto* localised = rect.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = sid;
    localised->SetLabel(label);
    return *label;
}

Engine::UI::Button* PlainButton(RectTransform& parent, const char* name, const char* sid, Vector2 offset, float width,
                                const Color& color)
{
    RectTransform& rect = RectTransform::Create(name, parent);
    // Anchored to the middle of the parent's bottom edge, so a larger y sits higher: accept at 140
    // is above the two link buttons at 50.
    rect.Place(Vector2(0.5f, 0.0f), Vector2(width, 64.0f), offset);
    rect.gameObject().AddComponent<Engine::UI::Image>()->SetColor(color);
    auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
    // The label is 20 narrower and 8 lower than the button: a width of 360 gives a 340 by 56
    // label, with margins of 10 and 4.
    Caption(rect, "Label", sid, Vector2(0.5f), Vector2(width - 20.0f, 56.0f), Vector2(0.0f), 26.0f, Dark);
    return button;
}

void Build(Engine::GameObject& root, const std::string& privacyLink)
{
    RectTransform& rootRect = RectTransform::Of(root);
    rootRect.Stretch();
    root.AddComponent<Engine::UI::Image>()->SetColor(Dim); // takes the pointer: the game waits
    RectTransform& card = RectTransform::Create("Card", rootRect);
    card.Place(Vector2(0.5f), Vector2(620.0f, 480.0f));
    card.gameObject().AddComponent<Engine::UI::Image>()->SetColor(Card);
    Caption(card, "Title", "SID_TERMS_TITLE", Vector2(0.5f, 1.0f), Vector2(560.0f, 60.0f), Vector2(0.0f, -45.0f), 38.0f,
            Ink);
    Caption(card, "Text", "SID_TERMS_TEXT", Vector2(0.5f, 1.0f), Vector2(560.0f, 110.0f), Vector2(0.0f, -120.0f), 24.0f,
            Quiet);
    auto* panel = root.AddComponent<UITermsStartPanel>();
    panel->AcceptButton = PlainButton(card, "AcceptButton", "SID_TERMS_ACCEPT", Vector2(0.0f, 140.0f), 360.0f, Accept);
    // The two link buttons have centres 280 apart and are 260 wide, which leaves a gap of 20.
    panel->PrivacyButton =
        PlainButton(card, "PrivacyButton", "SID_TERMS_PRIVACY", Vector2(-140.0f, 50.0f), 260.0f, Quiet);
    panel->TermsPageButton = PlainButton(card, "TermsButton", "SID_TERMS_TERMS", Vector2(140.0f, 50.0f), 260.0f, Quiet);
    panel->PrivacyLink = privacyLink;
}
} // namespace

void TermsPanelTemplate::Register(Engine::Assets& Assets, const std::string& PrivacyLink)
{
    // The link is captured by value, because the builder runs long after the PrivacyLink argument
    // may have gone.
    Assets.RegisterPrefab(Address, "UITermsStartPanel", [PrivacyLink](Engine::GameObject& root) { Build(root, PrivacyLink); });
}

} // namespace Nemora
