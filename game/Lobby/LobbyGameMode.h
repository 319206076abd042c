#pragma once
// The lobby's game mode: the flow of the "Lobby" scene. At its start it lifts the arriving curtain,
// dresses the preview worm from the profile, listens for taps on the preview, puts the profile's
// nickname into the nickname field and asks the rate-the-app controller (when the scene has one)
// whether to ask for a rating. The cosmetics browser previews through it (an owned cosmetic is
// also equipped and saved; one not owned is only shown); a tap on the preview opens the cosmetics
// panel and punches the worm; the daily gift makes the next match start bigger; play leaves for
// the arena behind the curtain.
//
// Contract: a nickname the rule refuses (NicknameRule) puts the profile's name back in the field
// and logs "Wrong name"; an accepted one is kept and saved. A tap while the tap punch runs still
// opens the panel but plays no second sound or punch. LoadMirefield leaves once: later calls while
// leaving do nothing. Lives for the lobby scene only. Main thread only.

#include <optional>
#include <string>

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/AManager.h"
#include "game/General/FUser.h"

namespace Engine::UI
{
class InputField;
}

namespace Corvant
{
class DragRotateTag;
}

namespace Nemora
{

class LobbyUnitVisual;
class UILobby;
class UILoaderBetween;

class LobbyGameMode : public Corvant::AManager<LobbyGameMode>
{
  public:
    static constexpr float TapPunchSeconds = 0.5f;
    static constexpr const char* TapSound = "Click";

    Engine::Ref<Nemora::UILobby> UILobby;
    Engine::Ref<Engine::UI::InputField> NicknameInput;
    Engine::Ref<Nemora::UILoaderBetween> UILoaderBetween;
    Engine::Ref<LobbyUnitVisual> LUVisual;
    // The rate-the-app controller (an IRateUsPrompt); may be absent.
    Engine::Ref<Engine::Component> RateUsCTR;
    bool bVisualPunchScaleIsPlaying = false;

    void Start() override;
    void OnDestroy() override;

    void SwitchSkin(const std::string& SkinUID);
    void SwitchFace(const std::string& a_id);
    void SwitchHat(const std::string& a_id);
    void SwitchHands(const std::string& a_id);
    // The nickname field's end of editing.
    void SetNewNickname(const std::string& InPlayerNickname);
    void LoadMirefield();
    void IncreaseLength();

    // LoadMirefield has run: the lobby is on its way to the arena.
    bool IsLeaving() const { return bLeaving; }

  private:
    void OnPointerUpEvent();
    Corvant::DragRotateTag* PreviewTag() const;
    // Equips the item when owned (and saves), then shows it on the preview either way.
    void Switch(const char* Type, std::optional<std::string> FUser::*Equipped, const std::string& UID,
                void (LobbyUnitVisual::*Show)(const std::string&));

    Engine::Ref<Corvant::DragRotateTag> tappedTag;
    bool bLeaving = false;
};

} // namespace Nemora
