#pragma once
// A stand-in for the player's hands in headless runs. Every frame of a running match it steers the
// player's worm through the on-screen joystick, as a finger would (pointer events fed to the
// world's input): towards the nearest food when there is any, otherwise towards a roaming waypoint,
// and away from the borders when the head comes near them. Its first deflection is what starts
// the worm. It also answers the revive offer, one second after it is shown, as bAcceptRevive says.
// Contract: acts only while the arena's game mode exists with a running match; lifts the finger
// whenever the match is not running.
#include "Core/Component.h"
#include "Core/Math.h"
#include "Core/Object.h"
#include "UI/Playground/UIPlayground.h"

namespace Nemora
{

class Playground;

class HeadlessAutopilot : public Engine::Component
{
public:
    bool bAcceptRevive = false;
    float BorderMargin = 20.0f;     // world units from a border where avoidance starts
    float ReviveAnswerDelay = 1.0f; // seconds

    void Update() override;

    // The steering rule on its own: unit direction from the head towards Target, bent away from
    // borders of an arena of HalfSize centred on the origin. Zero only when there is nothing to do.
    static Engine::Vector2 Steer(const Engine::Vector2& Head, const Engine::Vector2& Target,
                                 const Engine::Vector2& HalfSize, float Margin);

private:
    void InstallPanels(Playground& Game);
    void AnswerRevive();
    void LiftFinger();

    Engine::Ref<Playground> Installed;
    UIPlayground::ResultCallback PendingRevive;
    float ReviveDueIn = 0.0f;
    bool bFingerDown = false;
    Engine::Vector2 Waypoint{0.0f};
};

} // namespace Nemora
