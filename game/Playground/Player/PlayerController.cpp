/*
 * Adds input, effect reporting and the start length to PawnController, whose own step runs first
 * in BeginPlay, Revive, ToggleMove and EndPlay. Input is polled: ControllerUpdate may lift a hold
 * before the base update, and GetMoveDirection supplies the heading. The subscription to the
 * worm's effects lasts from BeginPlay to EndPlay and is renewed by Revive.
 */
#include "game/Playground/Player/PlayerController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Joystick.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Player/MatchScreenSeam.h"

namespace Nemora
{

void PlayerController::Awake()
{
    JInput = GetWorld().FindObjectOfType<Engine::UI::Joystick>(true);
    if (!JInput)
        Engine::Log::Error("Unable to find Jpystic for Player Controller!", gameObject().Name());
}

void PlayerController::SubscribeEffects(bool bOn)
{
    Pawn* worm = MyPawn.Get();
    EffectsController* fx = worm != nullptr ? worm->Effects.Get() : nullptr;
    if (fx == nullptr)
        return;
    if (bOn)
        fx->EventOnNewEffect.Add(this, &PlayerController::Effects_EventOnNewEffect);
    else
        fx->EventOnNewEffect.Remove(this, &PlayerController::Effects_EventOnNewEffect);
}

void PlayerController::BeginPlay(Pawn* MyWormToSet)
{
    PawnController::BeginPlay(MyWormToSet);
    SubscribeEffects(true);
}

void PlayerController::Revive(const Engine::Vector3& RevivePos)
{
    PawnController::Revive(RevivePos);
    // Removing first means the handler is not added on top of an earlier one when Revive comes
    // without an EndPlay before it.
    SubscribeEffects(false);
    SubscribeEffects(true);
}

void PlayerController::ToggleMove(bool bOn)
{
    PawnController::ToggleMove(bOn);
    if (!bOn)
        if (Engine::UI::Joystick* stick = JInput.Get())
            stick->Release();
}

int PlayerController::StartLength(float Coef, int BaseLength)
{
    float c = Coef;
    // Coef 1.5 with BaseLength 5 gives 7.5, which rounds to 8; 1.3 with 5 gives about 6.5. A
    // negative product becomes 0, but a BaseLength of 0 leaves Coef unclamped.
    if (BaseLength != 0)
        c = std::max(c * static_cast<float>(BaseLength), 0.0f);
    return Engine::Math::RoundToInt(c);
}

int PlayerController::GetInitialSize()
{
    const User* user = NGame::GetUser();
    return StartLength(user != nullptr ? user->InitialSizeCoef : 0.0f, PawnController::GetInitialSize());
}

void PlayerController::EndPlay(int LeaveScore)
{
    PawnController::EndPlay(LeaveScore);
    SubscribeEffects(false);
    MatchScreenSeam::OnPlayerEndPlay();
}

void PlayerController::ControllerUpdate()
{
    if (!bActive)
        if (const Engine::UI::Joystick* stick = JInput.Get())
        {
            const Engine::Vector2 d = stick->Direction();
            // A squared length of 1e-10 is a length of 1e-5, the same dead zone as in
            // GetMoveDirection.
            if (glm::dot(d, d) >= 1e-10f)
                ToggleMove(true);
        }
    PawnController::ControllerUpdate();
}

Engine::Vector2 PlayerController::GetMoveDirection()
{
    Engine::Vector2 v(0.0f);
    if (const Engine::UI::Joystick* stick = JInput.Get())
    {
        const Engine::Vector2 d = stick->Direction();
        const float len = glm::length(d);
        // Only the direction counts, not how far the stick is pushed: (0.3, 0.4) has length 0.5
        // and gives (0.6, 0.8). The threshold also avoids dividing by zero.
        if (len > 1e-5f)
            v = d / len;
    }
    if (glm::dot(v, v) >= 1e-10f)
        return v;
    return GetKeyboardInput();
}

Engine::Vector2 PlayerController::GetKeyboardInput()
{
    using Engine::Input;
    using Engine::Key;
    // Two held keys of one pair count once, so D with Right still gives 1.
    const auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    const float x = held(Key::D, Key::Right) - held(Key::A, Key::Left);
    const float y = held(Key::W, Key::Up) - held(Key::S, Key::Down);
    return Engine::Vector2(x, y);
}

void PlayerController::Effects_EventOnNewEffect(Pawn* /*Owner*/, EffectBase* Effect)
{
    MatchScreenSeam::OnNewPlayerEffect(Effect);
}

} // namespace Nemora
