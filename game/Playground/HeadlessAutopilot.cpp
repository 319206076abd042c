/*
 * Turns the state of the game into pointer events, one decision per frame. Update first looks for
 * a button to tap, on a match panel or, with no arena, on the terms, rating and lobby screens, and
 * AnswerPanel times that tap. Only a frame with nothing to tap goes on to boosts and steering.
 * Taps and steering share one pointer, so the steering finger is lifted before a tap's press;
 * bTapDown and bFingerDown record which of the two is down. A tap spans two frames: PressButton
 * presses, and the next AnswerPanel call releases.
 */
#include "game/Playground/HeadlessAutopilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pickups/PickupSpawner.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundState.h"
#include "framework/UI/Panels/UIRateUs.h"
#include "game/UI/Lobby/UILobby.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/UI/Playground/UITaskResultPanel.h"

#include "services/Ostrel/UITermsPanel.h"


namespace Nemora
{

Engine::Vector2 HeadlessAutopilot::Steer(const Engine::Vector2& Head, const Engine::Vector2& Target,
                                         const Engine::Vector2& HalfSize, float Margin)
{
    Engine::Vector2 seek = Target - Head;
    const float len = glm::length(seek);
    // A head on its target has no direction to normalise; the zero vector then leaves the steering
    // to the borders alone.
    seek = len > 1e-5f ? seek / len : Engine::Vector2(0.0f);
    // Each border within the margin pushes inwards, harder the closer it is.
    Engine::Vector2 avoid(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float toHigh = HalfSize[axis] - Head[axis];
        const float toLow = Head[axis] + HalfSize[axis];
        // With a Margin of 20, a head 5 units from the high border gets -3 * (1 - 5 / 20) = -2.25,
        // which outweighs the unit seek vector. The push exceeds 1 once the distance is below two
        // thirds of the margin. Beyond the border the distance is clamped to 0, so the push never
        // exceeds 3.
        if (toHigh < Margin)
            avoid[axis] -= 3.0f * (1.0f - std::max(toHigh, 0.0f) / Margin);
        if (toLow < Margin)
            avoid[axis] += 3.0f * (1.0f - std::max(toLow, 0.0f) / Margin);
    }
    const Engine::Vector2 dir = seek + avoid;
    const float dlen = glm::length(dir);
    return dlen > 1e-5f ? dir / dlen : Engine::Vector2(0.0f);
}

Engine::UI::Button* HeadlessAutopilot::PanelButton(const UIPlayground& Screen) const
{
    // Open and settled: shown, entrance done, not on its way out.
    const auto open = [](const Corvant::Panel* Panel) {
        return Panel != nullptr && Panel->gameObject().ActiveInHierarchy() && Panel->IsPanelShown &&
               !Panel->IsShowingAnim && !Panel->IsClosingAnim;
    };
    const auto usable = [](Engine::UI::Button* Button) {
        return Button != nullptr && Button->gameObject().ActiveInHierarchy() && Button->IsInteractable() ? Button
                                                                                                     : nullptr;
    };
    // The order of the checks is the priority, and the first open panel decides alone: if its
    // button cannot be tapped the result is null, and the panels after it are not tried.
    if (const RevivePanel* revive = Screen.ReviveOffer.Get(); open(revive))
        return usable(bAcceptRevive ? revive->AdsButton.Get() : revive->NoButton.Get());
    if (const UIGameOverPanel* results = Screen.UIGameOverPanel.Get(); open(results))
    {
        if (bResultsToLobby)
            if (Engine::UI::Button* lobby = usable(results->LobbyButton.Get()))
                return lobby;
        // The results' buttons are tried in turn, because a hidden or locked one comes back from
        // usable as null: lobby (if asked for), then replay, then next level.
        if (Engine::UI::Button* replay = usable(results->RestartButton.Get()))
            return replay;
        return usable(results->NextLevelButton.Get());
    }
    if (const UITaskResultPanel* goal = Screen.TaskResultPanel.Get(); open(goal))
        return usable(goal->ContinueButton.Get());
    return nullptr;
}

Engine::UI::Button* HeadlessAutopilot::TermsAcceptButton() const
{
    const Ostrel::UITermsPanel* terms = GetWorld().FindObjectOfType<Ostrel::UITermsPanel>();
    Engine::UI::Button* accept = terms != nullptr ? terms->AcceptButton.Get() : nullptr;
    return accept != nullptr && accept->IsInteractable() ? accept : nullptr;
}

Engine::UI::Button* HeadlessAutopilot::RatingAnswerButton() const
{
    const Corvant::UIRateUs* rating = GetWorld().FindObjectOfType<Corvant::UIRateUs>();
    if (rating == nullptr || !rating->gameObject().ActiveInHierarchy() || !rating->TakesAnswers())
        return nullptr;
    Engine::UI::Button* answer = bAcceptRevive ? rating->YesButton.Get() : rating->NoButton.Get();
    return answer != nullptr && answer->IsInteractable() ? answer : nullptr;
}

// Both branches of Update call this before anything else touches the pointer, so a press, a
// boost's included, is released first. True tells Update that the pointer was used or is waiting
// for a panel, and that it must not steer in this frame.
bool HeadlessAutopilot::AnswerPanel(Engine::UI::Button* button)
{
    Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
    // Handled before the null check, so the release still goes out when the press has made the
    // panel or its button disappear.
    if (bTapDown)
    {
        // The release a frame after the press, where the press was: a click.
        input.PointerUp(TapAt);
        bTapDown = false;
        return true;
    }
    if (button == nullptr)
    {
        // A frame without a button restarts the wait, so time spent on one panel does not shorten
        // the wait for a later one.
        PanelOpenFor = 0.0f;
        return false;
    }
    LiftFinger();
    PanelOpenFor += GetWorld().GetTime().deltaTime;
    // With the default delay of 1 s and frames of 0.1 s, about ten calls pass before the press.
    if (PanelOpenFor < PanelAnswerDelay)
        return true;
    PanelOpenFor = 0.0f;
    PressButton(*button);
    return true;
}

void HeadlessAutopilot::PressButton(const Engine::UI::Button& Button)
{
    // The point is stored because the button may have moved or gone by the time of the release.
    TapAt = Engine::UI::RectTransform::Of(Button.gameObject()).WorldRect().Center();
    GetWorld().GetService<Engine::InputState>().PointerDown(TapAt);
    bTapDown = true;
}

Engine::UI::Button* HeadlessAutopilot::SpendableBoost(const UIPlayground& Screen) const
{
    const UIUserBoosts* bar = Screen.UserBoosts.Get();
    const Engine::GameObject* parent = bar != nullptr ? bar->Parent.Get() : nullptr;
    if (parent == nullptr)
        return nullptr;
    // Slots are visited in their order under the parent, so the same boost is chosen each time
    // until its amount drops below 1 or its button stops being tappable.
    for (const Engine::Transform* child : parent->transform().Children())
    {
        const UIBoostView* slot = child->gameObject().GetComponent<UIBoostView>();
        Engine::UI::Button* button = child->gameObject().GetComponent<Engine::UI::Button>();
        if (slot != nullptr && slot->IsBound() && slot->Boost.Amount >= 1 && button != nullptr &&
            button->gameObject().ActiveInHierarchy() && button->IsInteractable())
            return button;
    }
    return nullptr;
}

void HeadlessAutopilot::LiftFinger()
{
    // Callers ask for this on many frames when the finger is already up; the flag keeps those
    // calls from sending a release that has no press.
    if (!bFingerDown)
        return;
    Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
    input.PointerUp(Engine::Vector2(0.0f));
    bFingerDown = false;
}

void HeadlessAutopilot::Update()
{
    if (!Playground::Exist())
    {
        // Outside the arena: the first run's terms panel, which the boot waits on, else the
        // lobby's play button.
        Engine::UI::Button* button = TermsAcceptButton();
        if (button == nullptr)
            button = RatingAnswerButton();
        if (button == nullptr)
            button = ButtonBoundTo<UILobby>(GetWorld(), &UILobby::OnPlayClick);
        AnswerPanel(button);
        return;
    }
    Playground* game = Playground::I();
    const UIPlayground* screen = game->PlaygroundUI.Get();
    if (AnswerPanel(screen != nullptr ? PanelButton(*screen) : nullptr))
        return;

    const PlaygroundState* state = game->NState.get();
    PlayerController* player = state != nullptr ? state->PController.Get() : nullptr;
    Pawn* worm = player != nullptr ? player->MyPawn.Get() : nullptr;
    Engine::UI::Joystick* stick = player != nullptr ? player->JInput.Get() : nullptr;
    if (state == nullptr || !state->bRunning || worm == nullptr || !worm->bAlive || stick == nullptr)
    {
        // Clearing the press here means that steering begins again with a fresh press at the
        // joystick's centre.
        LiftFinger();
        return;
    }

    // Only frames that get as far as steering count, so time spent on panels does not use up the
    // interval. If no boost can be spent the sum keeps growing, and the first one to become
    // available is tapped at once.
    SteeredFor += GetWorld().GetTime().deltaTime;
    if (SteeredFor >= BoostInterval && game->PlaygroundUI)
        if (Engine::UI::Button* boost = SpendableBoost(*game->PlaygroundUI))
        {
            SteeredFor = 0.0f;
            LiftFinger();
            PressButton(*boost);
            return;
        }

    const Engine::Vector2 head = Engine::Math::XY(worm->POS());
    Engine::Vector2 target = Waypoint;
    float best = std::numeric_limits<float>::max();
    // The food pool's objects in use, not a search of every component: this runs each frame.
    const Corvant::TheObjectPool::GOPool* foodPool =
        Corvant::TheObjectPool::Exist() ? Corvant::TheObjectPool::I()->FindPool(PickupSpawner::FoodPoolTag) : nullptr;
    static const std::vector<Engine::Ref<Corvant::PoolObject>> none;
    for (const Engine::Ref<Corvant::PoolObject>& slot : foodPool != nullptr ? foodPool->ObjectsInUse : none)
    {
        const Corvant::PoolObject* food = slot.Get();
        if (food == nullptr || !food->gameObject().ActiveInHierarchy())
            continue;
        const Engine::Vector2 d = Engine::Math::XY(food->transform().Position()) - head;
        // Squared distances rank the food as real distances would, without a square root: an
        // offset of (3, 4) gives 25 for a distance of 5.
        const float sq = glm::dot(d, d);
        if (sq < best)
        {
            best = sq;
            target = head + d;
        }
    }
    const Engine::Vector2 half = game->Env ? game->Env->Size * 0.5f : Engine::Vector2(50.0f);
    // An untouched best means that no food was found. A new waypoint is drawn once the head is
    // within 5 units of the old one; with a half size of 50 it lies within 35 of the centre on
    // each axis. The target was read before the draw, so the new waypoint steers from the next
    // frame on.
    if (best == std::numeric_limits<float>::max() && glm::length(Waypoint - head) < 5.0f)
        Waypoint = Engine::Vector2(Engine::Random::Range(-half.x * 0.7f, half.x * 0.7f),
                                   Engine::Random::Range(-half.y * 0.7f, half.y * 0.7f));
    const Engine::Vector2 dir = Steer(head, target, half, BorderMargin);

    Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
    const Engine::Rect baseRect = stick->Background().WorldRect();
    const Engine::Vector2 centre = baseRect.Center();
    if (bFingerDown && !stick->IsHeld())
        LiftFinger(); // the stick was released under the finger (the worm was held): press again
    if (!bFingerDown)
    {
        input.PointerDown(centre);
        bFingerDown = true;
    }
    // A base 200 wide puts the finger 90 from its centre, inside the half width of 100. A zero
    // direction puts it back on the centre.
    input.PointerMove(centre + dir * (baseRect.width * 0.45f));
}

} // namespace Nemora
