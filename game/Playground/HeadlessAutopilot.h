#pragma once
// A stand-in for the player's hands in headless runs. Every frame of a running match it steers the
// player's worm through the on-screen joystick, as a finger would (pointer events fed to the
// world's input): towards the nearest food when there is any, otherwise towards a roaming waypoint,
// and away from the borders when the head comes near them. Its first deflection is what starts
// the worm. It answers the match's panels through their own buttons, as a player taps them (a press
// and, a frame later, a release at the button's centre), once a panel has been open for
// PanelAnswerDelay: the revive offer with its advertisement or its refusal as bAcceptRevive says,
// the results with a replay (play again after a loss, go on after a win) or, with
// bResultsToLobby, with the way back to the lobby, the goal result with continue; outside the
// arena, the boot's terms panel with its accept button, the lobby's rating question (yes or later,
// as bAcceptRevive says) and the lobby's play button (the
// button whose click runs the lobby screen's OnPlayClick). A
// tap that changes nothing (a locked button, a panel still opening) is tried again after the same
// delay.
// While it steers it also spends the player's boosts, as a player taps the boosts bar: every
// BoostInterval seconds of play it lifts the steering finger and taps the first slot of the bar
// that can still be spent.
// Contract: steers only while the arena's game mode exists with a running match and no panel is
// open; lifts the finger otherwise.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"

namespace Nemora
{

class Playground;
class UIPlayground;

class HeadlessAutopilot : public Engine::Component
{
public:
    bool bAcceptRevive = false;
    bool bResultsToLobby = false;   // leave the results for the lobby rather than play again
    float BorderMargin = 20.0f;     // world units from a border where avoidance starts
    float PanelAnswerDelay = 1.0f;  // seconds a panel is open before each tap
    float BoostInterval = 15.0f;    // seconds of steering between two boost taps

    void Update() override;

    // The active, tappable button under the first active TScreen whose click runs Member of it; null
    // when there is none.
    template <class TScreen>
    static Engine::UI::Button* ButtonBoundTo(Engine::World& World, void (TScreen::*Member)())
    {
        TScreen* screen = World.FindObjectOfType<TScreen>(false);
        if (screen == nullptr)
            return nullptr;
        for (Engine::UI::Button* button : World.FindObjectsOfType<Engine::UI::Button>(false))
            if (button->IsInteractable() && button->EventOnClick.Contains(screen, Member))
                return button;
        return nullptr;
    }

    // The steering rule on its own: unit direction from the head towards Target, bent away from
    // borders of an arena of HalfSize centred on the origin. Zero only when there is nothing to do.
    static Engine::Vector2 Steer(const Engine::Vector2& Head, const Engine::Vector2& Target,
                                 const Engine::Vector2& HalfSize, float Margin);

private:
    // The button a player would tap on the open panel, or null when no panel asks for one.
    Engine::UI::Button* PanelButton(const UIPlayground& Screen) const;
    // The accept button of a terms panel on screen, or null.
    Engine::UI::Button* TermsAcceptButton() const;
    // The answer to the lobby's rating question once it is shown and settled, or null.
    Engine::UI::Button* RatingAnswerButton() const;
    // Taps Button (null: no panel asks for one) once its panel has waited long enough; false when
    // no panel is open.
    bool AnswerPanel(Engine::UI::Button* Button);
    // The first slot of the boosts bar whose button can be tapped and whose stock is not spent.
    Engine::UI::Button* SpendableBoost(const UIPlayground& Screen) const;
    // A press at the button's centre; the release follows on the next frame.
    void PressButton(const Engine::UI::Button& Button);
    void LiftFinger();

    float PanelOpenFor = 0.0f;
    float SteeredFor = 0.0f;
    bool bTapDown = false;
    Engine::Vector2 TapAt{0.0f};
    bool bFingerDown = false;
    Engine::Vector2 Waypoint{0.0f};
};

} // namespace Nemora
