/*
 * Pushes art, looked up by identifier, into the head and body visuals. BeginPlay sends the
 * profile's identifiers through the same four Switch methods that browsing uses. The face, hat and
 * hands methods store their identifier before they touch the head, and a later skin change reads
 * those stored values to dress the new head mesh in the same parts. A skin change runs from
 * SwitchSkin through SwitchSkinRoutine and ends in the punch wave of SwitchVisualFX.
 */
#include "game/Lobby/LobbyUnitVisual.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "game/Configs/ExtensionMethods.h"
#include "game/Configs/PawnSkin.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"

namespace Nemora
{

void LobbyUnitVisual::BeginPlay()
{
    if (!LobbyGameMode::Exist())
        return;
    const User* user = NGame::GetUser();
    if (user == nullptr || !user->Data)
        return;
    const FUser& profile = *user->Data;
    SwitchSkin(profile.ActiveSkin.value_or(""));
    SwitchFace(profile.activeFace.value_or(""));
    SwitchHat(profile.activeHat.value_or(""));
    SwitchHands(profile.activeHands.value_or(""));
}

void LobbyUnitVisual::SwitchSkin(const std::string& SkinUID)
{
    // An unset CurrentSkinUID equals no string, so the first real skin always passes this test.
    if (SkinUID.empty() || CurrentSkinUID == SkinUID)
        return;
    SwitchSkinRoutine(SkinUID);
}

void LobbyUnitVisual::SwitchSkinRoutine(const std::string& SkinUID)
{
    PawnSkin skin;
    skin.UID = SkinUID;
    ExtensionMethods::LoadSkin(&skin);
    if (PawnVisualHead* head = HeadVisual.Get())
        head->SetNewMesh(skin.Head, nullptr, ExtensionMethods::FaceACTR(currentExpression.value_or("")),
                         ExtensionMethods::HatMesh(currentHatUID.value_or("")),
                         ExtensionMethods::HandsMesh(currentHandsID.value_or("")));
    // The preview has no tail: every piece behind the head is a body segment.
    for (const Engine::Ref<PawnVisual>& ref : BodyVisuals)
        if (PawnVisual* body = ref.Get())
            body->SetNewMesh(skin.Body, nullptr);
    // SwitchSkin compares against this value, so asking for the same skin again neither reloads it
    // nor restarts the wave.
    CurrentSkinUID = SkinUID;
    SwitchVisualFX();
}

void LobbyUnitVisual::SwitchVisualFX()
{
    PawnVisualHead* head = HeadVisual.Get();
    // Only live segments are collected, so the delays below count live parts and a missing one
    // leaves no pause in the wave.
    std::vector<Engine::Transform*> bodies;
    for (const Engine::Ref<PawnVisual>& ref : BodyVisuals)
        if (PawnVisual* body = ref.Get())
            bodies.push_back(&body->transform());
    // Each change ends the wave before it: every part starts again from its rest size.
    const auto rest = [](Engine::Transform& t) {
        // The old tween has to end before the scale is reset, or it could write over the rest
        // size.
        Engine::Tweens::Kill(t);
        t.SetLocalScale(Engine::Vector3(1.0f));
    };
    if (head != nullptr)
        rest(head->transform());
    for (Engine::Transform* t : bodies)
        rest(*t);
    if (head != nullptr)
        Engine::Tweens::PunchScale(head->transform(), PunchScaleFX, PunchScaleDuration, 1, 1.0f);
    // The first live segment has delay 0 and starts together with the head. The fourth starts at 3
    // * 0.15 = 0.45 s, while the first is still finishing its default 0.5 s punch.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        Engine::Tweens::PunchScale(*bodies[i], PunchScaleFX, PunchScaleDuration, 1, 1.0f)
            .SetDelay(WaveStepSeconds * static_cast<float>(i));
}

// Unlike a skin, a repeated identifier is not filtered out here or in the hat and hands methods:
// the lookup and the head call run again.
void LobbyUnitVisual::SwitchFace(const std::string& a_id)
{
    currentExpression = a_id;
    if (PawnVisualHead* head = HeadVisual.Get())
        head->SetNewFace(ExtensionMethods::FaceACTR(a_id));
}

void LobbyUnitVisual::SwitchHat(const std::string& a_id)
{
    currentHatUID = a_id;
    if (PawnVisualHead* head = HeadVisual.Get())
        head->SetNewHat(ExtensionMethods::HatMesh(a_id));
}

void LobbyUnitVisual::SwitchHands(const std::string& a_id)
{
    currentHandsID = a_id;
    if (PawnVisualHead* head = HeadVisual.Get())
        head->SetNewHands(ExtensionMethods::HandsMesh(a_id));
}

} // namespace Nemora
