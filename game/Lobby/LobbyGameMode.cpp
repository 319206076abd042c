/*
 * Connects the lobby's widgets and preview worm to the saved profile. Start subscribes to the
 * preview's taps and the nickname field; from then on those events drive OnPointerUpEvent and
 * SetNewNickname, while the four cosmetic calls share Switch. LoadMirefield cuts both
 * subscriptions before the scene change, and OnDestroy removes whatever is still attached.
 */
#include "game/Lobby/LobbyGameMode.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/InputField.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Items/Item.h"
#include "framework/UI/GeneralHelpers/DragRotateTag.h"
#include "game/Configs/Configs.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/IRateUsPrompt.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/Lobby/NicknameRule.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Lobby/UILobby.h"

namespace Nemora
{

Corvant::DragRotateTag* LobbyGameMode::PreviewTag() const
{
    const LobbyUnitVisual* visual = LUVisual.Get();
    return visual != nullptr ? visual->GetComponent<Corvant::DragRotateTag>() : nullptr;
}

void LobbyGameMode::Start()
{
    if (Nemora::UILoaderBetween* curtain = UILoaderBetween.Get(); curtain && curtain->gameObject().ActiveInHierarchy())
        curtain->Hide(nullptr, false);
    if (LobbyUnitVisual* visual = LUVisual.Get())
        visual->BeginPlay();
    if (Corvant::DragRotateTag* tag = PreviewTag())
    {
        tag->OnPointerUpEvent.Add(this, &LobbyGameMode::OnPointerUpEvent);
        // Remembered so that the later removal reaches the very tag subscribed here, without
        // looking it up through LUVisual again.
        tappedTag = tag;
    }
    if (Engine::UI::InputField* field = NicknameInput.Get())
    {
        if (const User* user = NGame::GetUser(); user != nullptr && user->Data && user->Data->Name)
            field->SetTextWithoutNotify(*user->Data->Name);
        field->EventOnEndEdit.Add(this, &LobbyGameMode::SetNewNickname);
    }
    // A dynamic_cast of a null pointer gives null, so an unset controller and one of another type
    // are both passed over.
    if (auto* prompt = dynamic_cast<IRateUsPrompt*>(RateUsCTR.Get()))
        prompt->ShowRateUs(NGame::GetStat(Constants::UserStatsUIDs::Games), false, 0.0f);
}

void LobbyGameMode::OnDestroy()
{
    // Null when LoadMirefield has already unsubscribed and reset it.
    if (Corvant::DragRotateTag* tag = tappedTag.Get())
        tag->OnPointerUpEvent.Remove(this, &LobbyGameMode::OnPointerUpEvent);
    if (Engine::UI::InputField* field = NicknameInput.Get())
        field->EventOnEndEdit.Remove(this, &LobbyGameMode::SetNewNickname);
    Corvant::AManager<LobbyGameMode>::OnDestroy();
}

// The two member pointers choose the slot and the display: SwitchHat passes activeHat and
// LobbyUnitVisual::SwitchHat, so an owned hat is written to that field and saved, while one not
// owned skips straight to the preview.
void LobbyGameMode::Switch(const char* Type, std::optional<std::string> FUser::*Equipped, const std::string& UID,
                           void (LobbyUnitVisual::*Show)(const std::string&))
{
    if (NGame::Has(Corvant::Item(Type, UID, 1, 0)))
        if (User* user = NGame::GetUser(); user != nullptr && user->Data)
        {
            (*user->Data).*Equipped = UID;
            user->Save();
        }
    if (LobbyUnitVisual* visual = LUVisual.Get())
        (visual->*Show)(UID);
}

void LobbyGameMode::SwitchSkin(const std::string& SkinUID)
{
    Switch(Constants::Inv::Skin, &FUser::ActiveSkin, SkinUID, &LobbyUnitVisual::SwitchSkin);
}

void LobbyGameMode::SwitchFace(const std::string& a_id)
{
    Switch(Constants::Inv::Face, &FUser::activeFace, a_id, &LobbyUnitVisual::SwitchFace);
}

void LobbyGameMode::SwitchHat(const std::string& a_id)
{
    Switch(Constants::Inv::Hat, &FUser::activeHat, a_id, &LobbyUnitVisual::SwitchHat);
}

void LobbyGameMode::SwitchHands(const std::string& a_id)
{
    Switch(Constants::Inv::Hands, &FUser::activeHands, a_id, &LobbyUnitVisual::SwitchHands);
}

void LobbyGameMode::SetNewNickname(const std::string& InPlayerNickname)
{
    if (InPlayerNickname.empty() || !NGame::Exist())
        return;
    User* user = NGame::GetUser();
    if (user == nullptr || !user->Data)
        return;
    const std::optional<std::string> name = NicknameRule::Clean(InPlayerNickname);
    Engine::UI::InputField* field = NicknameInput.Get();
    if (!name)
    {
        // Refusal leaves the record untouched and restores the old name, or an empty text when
        // there is none yet. The silent setter keeps this from counting as another edit.
        if (field != nullptr)
            field->SetTextWithoutNotify(user->Data->Name.value_or(""));
        Engine::Log::Error(NicknameRule::RefusedLog, Name());
        return;
    }
    user->Data->Name = *name;
    NGame::Save();
    // Shows the cleaned name, which may differ from what was typed.
    if (field != nullptr)
        field->SetTextWithoutNotify(*name);
}

void LobbyGameMode::IncreaseLength()
{
    // Assigned, not added: repeated calls before a match do not pile up.
    if (User* user = NGame::GetUser())
        user->InitialSizeCoef = Configs::GetSizeCoeff();
}

void LobbyGameMode::LoadMirefield()
{
    // A second tap on play while the curtain comes down would load the arena twice.
    if (bLeaving)
        return;
    bLeaving = true;
    if (Corvant::DragRotateTag* tag = tappedTag.Get())
        tag->OnPointerUpEvent.Remove(this, &LobbyGameMode::OnPointerUpEvent);
    tappedTag.Reset();
    // Drops every listener of the field, so an edit that ends during the departure no longer
    // changes or saves the nickname.
    if (Engine::UI::InputField* field = NicknameInput.Get())
        field->EventOnEndEdit.Clear();
    // Captures nothing and looks the world up when it runs, because the curtain may call it after
    // this method has returned.
    const auto load = [] {
        if (Engine::World* world = Engine::World::Current())
            world->GetScenes().Load(Constants::Scenes::MIREFIELD);
    };
    if (Nemora::UILoaderBetween* curtain = UILoaderBetween.Get())
        curtain->Show(load, false);
    else
        load();
}

void LobbyGameMode::OnPointerUpEvent()
{
    if (Nemora::UILobby* screen = UILobby.Get())
        screen->ToggleAllSkinsPanel(true);
    if (bVisualPunchScaleIsPlaying)
        return;
    if (Corvant::Audio* audio = Corvant::Audio::I())
        audio->PlaySound(TapSound, -1, Corvant::Audio::ESFXType::INGAME);
    LobbyUnitVisual* visual = LUVisual.Get();
    if (visual == nullptr)
        return;
    // Set only once a visual is known to exist, since the punch's completion below is what clears
    // it; set earlier, a missing visual would leave it on and silence later taps.
    bVisualPunchScaleIsPlaying = true;
    Engine::Transform& root = visual->transform();
    Engine::Tweens::Kill(root);
    // The callback holds a Ref rather than a bare this, as the mode may be destroyed before the
    // half second is over.
    Engine::Tweens::PunchScale(root, Engine::Vector3(1.25f, 1.25f, 1.25f), TapPunchSeconds, 1, 1.0f)
        .OnComplete([self = Engine::Ref<LobbyGameMode>(this)] {
            if (LobbyGameMode* mode = self.Get())
                mode->bVisualPunchScaleIsPlaying = false;
        });
}

} // namespace Nemora
