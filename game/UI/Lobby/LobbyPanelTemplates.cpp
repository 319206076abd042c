/*
 * Assembles the settings, reward and statistics popups from LobbyWidgets pieces on a shared frame,
 * wiring each panel's references as its parts are made. The settings and reward builders are
 * prefab bodies that fill the root they are given, while the statistics panel is built straight
 * under a parent and returned. Each builder leaves its panel inactive, so showing one includes
 * activating it. Register sees to the art before it registers the two prefabs.
 */
#include "game/UI/Lobby/LobbyPanelTemplates.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/NewRewardPanel.h"
#include "game/UI/Lobby/SettingsPanel.h"
#include "game/UI/Lobby/UIRewardItem.h"
#include "game/UI/Lobby/UIStatElement.h"
#include "game/UI/Lobby/UIUserStatsPanel.h"

namespace Nemora
{

namespace
{

using Engine::Vector2;
using Engine::UI::RectTransform;
using W = LobbyWidgets;

// Rows take CardWidth - 64, that is 496, which leaves 32 free on either side of the card.
constexpr float CardWidth = 560.0f;
// Offsets from Top run negative to go down the card, those from Bottom positive to go up.
const Vector2 Top(0.5f, 1.0f);
const Vector2 Bottom(0.5f, 0.0f);

// The frame every lobby popup of this screen shares.
RectTransform& Frame(Engine::GameObject& Root, Corvant::PopupPanel& Popup, float CardHeight, bool bDeleteOnClose,
                     const char* TitleSid)
{
    return W::PopupFrame(Root, Popup, Vector2(CardWidth, CardHeight), bDeleteOnClose, TitleSid,
                         W::PopupLook{Engine::Colors::FromBytes(28, 33, 48)});
}

} // namespace

void LobbyPanelTemplates::BuildSettingsPanel(Engine::GameObject& Root)
{
    // Added before the frame, because Frame needs the panel as its popup.
    auto* panel = Root.AddComponent<SettingsPanel>();
    constexpr float rowHeight = 72.0f;
    RectTransform& card = Frame(Root, *panel, 640.0f, true, "SID_UI_SETTINGS");
    // One switch, described by pointers to SettingsPanel members, so a single loop can bind four
    // different handlers and object pairs. A further switch needs a row in the table and its three
    // members in the panel.
    struct Row
    {
        const char* name;
        const char* sid;
        void (SettingsPanel::*click)();
        Engine::Ref<Engine::GameObject> SettingsPanel::*on;
        Engine::Ref<Engine::GameObject> SettingsPanel::*off;
    };
    // Table order is the order on the card from top to bottom, and the name prefixes the objects:
    // "Vibro" gives VibroRow and VibroSwitch.
    const Row rows[] = {
        {"Vibro", "SID_UI_VIBRATION", &SettingsPanel::OnVibroClick, &SettingsPanel::VibroOn, &SettingsPanel::VibroOff},
        {"Music", "SID_UI_MUSIC", &SettingsPanel::OnMusicClick, &SettingsPanel::MusicOn, &SettingsPanel::MusicOff},
        {"SoundFX", "SID_UI_SOUND", &SettingsPanel::OnSoundFXClick, &SettingsPanel::SoundFXOn,
         &SettingsPanel::SoundFXOff},
        {"Scream", "SID_UI_SCREAM", &SettingsPanel::OnScreamClick, &SettingsPanel::ScreamFXOn,
         &SettingsPanel::ScreamFXOff},
    };
    // Each row moves down by 72 + 8 = 80, so the four lie at -100, -180, -260 and -340.
    float y = -100.0f;
    for (const Row& row : rows)
    {
        RectTransform& line = W::Child(card, std::string(row.name) + "Row", Top, Vector2(CardWidth - 64.0f, rowHeight),
                                       Vector2(0.0f, y));
        // The word is anchored to the row's left edge and the switch to its right, so they keep to
        // the ends if the row's width changes.
        RectTransform& word = W::Child(line, "Label", Vector2(0.0f, 0.5f), Vector2(300.0f, rowHeight));
        W::Caption(word, row.sid, 28.0f, W::TextColor).SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
        W::Switch sw = W::MakeSwitch(line, std::string(row.name) + "Switch", Vector2(1.0f, 0.5f), Vector2(0.0f));
        sw.Button->EventOnClick.Add(panel, row.click);
        // Hands the panel both faces of the switch; the Music row sets panel->MusicOn and
        // panel->MusicOff.
        panel->*row.on = sw.On;
        panel->*row.off = sw.Off;
        y -= rowHeight + 8.0f;
    }
    // Centres at -124 and 124 are 248 apart, so two links of 236 leave a gap of 12 and together
    // span 484, inside the 496 of the rows.
    const Vector2 linkSize(236.0f, 56.0f);
    W::PillButton(card, "PrivacyButton", "SID_TERMS_PRIVACY", Bottom, linkSize, Vector2(-124.0f, 126.0f), W::LinkColor, 22.0f)
        .EventOnClick.Add(panel, &SettingsPanel::OnPrivacyClick);
    W::PillButton(card, "TermsButton", "SID_TERMS_TERMS", Bottom, linkSize, Vector2(124.0f, 126.0f), W::LinkColor, 22.0f)
        .EventOnClick.Add(panel, &SettingsPanel::OnTermsClick);
    // Unlike the links, this button gets no listener here; it is only handed to the panel.
    panel->CloseButton =
        &W::PillButton(card, "CloseButton", "SID_UI_CLOSE", Bottom, Vector2(360.0f, 68.0f), Vector2(0.0f, 48.0f),
                       W::MutedColor);
    Root.SetActive(false);
}

void LobbyPanelTemplates::BuildNewRewardPanel(Engine::GameObject& Root)
{
    auto* panel = Root.AddComponent<NewRewardPanel>();
    Root.AddComponent<Engine::UI::CanvasGroup>();
    RectTransform& card = Frame(Root, *panel, 500.0f, true, "SID_UI_NEW_REWARD");
    // The reward component sits on the card itself because its parts lie in two places: picture
    // and amount in the icon well, the description directly on the card.
    auto* line = card.gameObject().AddComponent<UIRewardItem>();
    RectTransform& iconWell = W::Child(card, "Reward", Top, Vector2(170.0f), Vector2(0.0f, -100.0f));
    W::Picture(iconWell, "Disc", W::WellColor);
    // A box of 136 in a well of 170 leaves a rim of 17 all round.
    RectTransform& icon = W::Child(iconWell, "MainImage", Vector2(0.5f), Vector2(136.0f));
    Engine::UI::Image& image = W::Picture(icon, "Coin", Engine::Colors::White);
    // A reward picture that is not square is fitted into the square box instead of being
    // stretched.
    image.SetPreserveAspect(true);
    line->MainImage = &image;
    line->AmountText = &W::Text(W::Child(iconWell, "Amount", Bottom, Vector2(170.0f, 44.0f), Vector2(0.0f, 2.0f)),
                                34.0f, W::GoldColor, true);
    // The amount overlaps the lower part of the picture, and the dark shadow keeps its digits
    // readable there.
    line->AmountText->SetShadow(Vector2(1.0f, -1.0f), Engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    line->Description = &W::Text(W::Child(card, "Description", Top, Vector2(CardWidth - 64.0f, 56.0f),
                                          Vector2(0.0f, -286.0f)),
                                 28.0f, W::MutedColor);
    panel->UIRewardItem = line;
    panel->CloseButton =
        &W::PillButton(card, "ClaimButton", "SID_UI_CLAIM", Bottom, Vector2(360.0f, 72.0f), Vector2(0.0f, 48.0f),
                       W::PlayColor);
    Root.SetActive(false);
}

// Needs no registered prefab. The new object is a child of Parent, and the returned pointer is for
// reaching the panel, not for owning it.
UIUserStatsPanel* LobbyPanelTemplates::BuildStatsPanel(Engine::GameObject& Parent)
{
    RectTransform& root = RectTransform::Create("UIUserStatsPanel", RectTransform::Of(Parent));
    auto* panel = root.gameObject().AddComponent<UIUserStatsPanel>();
    constexpr float rowHeight = 58.0f;
    // Not deleted on close, unlike the two prefab popups, so the same panel can be shown again.
    RectTransform& card = Frame(root.gameObject(), *panel, 620.0f, false, "SID_UI_STATS");
    Engine::UI::Label& name =
        W::Text(W::Child(card, "Username", Top, Vector2(CardWidth - 64.0f, 48.0f), Vector2(0.0f, -94.0f)), 32.0f,
                W::GoldColor, true);
    panel->Username = &name;
    float y = -158.0f;
    // One row for each key, in list order, 58 + 8 = 66 apart: -158, -224, -290 and so on. The
    // card's height of 620 is fixed and does not grow with the list, and each key needs a text
    // under StatSidPrefix + key.
    for (const char* key : StatKeys)
    {
        RectTransform& line =
            W::Child(card, std::string(key) + "Row", Top, Vector2(CardWidth - 64.0f, rowHeight), Vector2(0.0f, y));
        W::Picture(line, "Pill", W::WellColor);
        W::Caption(W::Child(line, "Label", Vector2(0.0f, 0.5f), Vector2(300.0f, rowHeight), Vector2(22.0f, 0.0f)),
                   std::string(StatSidPrefix) + key, 26.0f, W::TextColor)
            .SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
        // The line's object carries the statistic's key as its name.
        RectTransform& value =
            W::Child(line, key, Vector2(1.0f, 0.5f), Vector2(180.0f, rowHeight), Vector2(-22.0f, 0.0f));
        auto* element = value.gameObject().AddComponent<UIStatElement>();
        element->ScoreText = &W::Text(value, 28.0f, W::TextColor, true);
        element->ScoreText->SetAlignment(Engine::UI::TextAnchor::MiddleRight);
        // The two keys that hold times are flagged for the other display. The std::string makes
        // this a comparison of text; == on two character pointers would compare addresses.
        element->bUseAsDate = std::string(key) == "BestTime" || std::string(key) == "TotalPlayTime";
        panel->UIStatElements.emplace_back(element);
        y -= rowHeight + 8.0f;
    }
    Engine::UI::Button& back =
        W::PillButton(card, "BackButton", "SID_UI_BACK", Bottom, Vector2(360.0f, 68.0f), Vector2(0.0f, 44.0f),
                      W::MutedColor);
    // The same control is handed over twice, as an object to switch on and off and as the button
    // that closes.
    panel->BackButton = &back.gameObject();
    panel->CloseButton = &back;
    // Switched off apart from the root, so activating the panel alone does not bring the button
    // up.
    back.gameObject().SetActive(false);
    root.gameObject().SetActive(false);
    return panel;
}

void LobbyPanelTemplates::Register(Engine::Assets& Assets, bool bPixels)
{
    // Gear.png is the probe for the whole art set: when it exists, RegisterArt is not called, even
    // if other pictures are absent.
    if (!Assets.Exists(std::string(LobbyWidgets::ArtPrefix) + "Gear.png"))
        LobbyWidgets::RegisterArt(Assets, bPixels);
    // An address that already exists keeps its first registration, so a repeated call changes
    // nothing.
    if (!Assets.Exists(SettingsPanelAddress))
        Assets.RegisterPrefab(SettingsPanelAddress, "SettingsPanel", BuildSettingsPanel);
    if (!Assets.Exists(NewRewardPanelAddress))
        Assets.RegisterPrefab(NewRewardPanelAddress, "NewRewardPanel", BuildNewRewardPanel);
}

} // namespace Nemora
