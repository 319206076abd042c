#pragma once
// The player's controller: steers with the match screen's on-screen joystick, and with the W A S D
// keys while the joystick is at rest. After being held still it starts again only on the first
// deflection of the joystick (or through the start hint, which calls ToggleMove(true)); the keys
// alone never start it. Holding it releases the joystick. It forwards the worm's newly activated
// effects to the match screen and takes the player's start length from the profile's bonus.
// The joystick is looked for once, at creation; without one the keyboard steers alone.
#include "engine/Core/Object.h"
#include "game/Playground/PawnController.h"

namespace Engine::UI
{
class Joystick;
}

namespace Nemora
{

class EffectBase;

class PlayerController : public PawnController
{
public:
    Engine::Ref<Engine::UI::Joystick> JInput;

    void Awake() override;

    void BeginPlay(Pawn* MyWormToSet) override;
    void Revive(const Engine::Vector3& RevivePos) override;
    void ToggleMove(bool bOn) override;
    // The profile's start-length coefficient times the arena's start length, halves to even.
    int GetInitialSize() override;
    void EndPlay(int LeaveScore) override;

    // Pure rule of the start length: c = coef (0 without a root manager), b = the base length;
    // c x b (at least 0) when b is not 0, else c; then halves to even.
    static int StartLength(float Coef, int BaseLength);
    // W A S D or the arrows: x -1 for A, +1 for D, y +1 for W, -1 for S; opposite keys cancel. Not
    // normalised.
    static Engine::Vector2 GetKeyboardInput();

protected:
    void ControllerUpdate() override;
    Engine::Vector2 GetMoveDirection() override;

private:
    void Effects_EventOnNewEffect(Pawn* Owner, EffectBase* Effect);
    void SubscribeEffects(bool bOn);
};

} // namespace Nemora
