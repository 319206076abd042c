/*
 * Turns a tap into a press and a later release at the same remembered point, and works out screen
 * positions to aim at. A caller asks LiftPending at the start of each frame and presses only when
 * it returns false.
 */
#include "showcase/ScriptedTap.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"

namespace Showcase
{

void ScriptedTap::Press(Engine::InputState& Input, Engine::Vector2 At)
{
    at_ = At;
    Input.PointerDown(At);
    bDown_ = true;
}

bool ScriptedTap::LiftPending(Engine::InputState& Input)
{
    if (!bDown_)
        return false;
    Input.PointerUp(at_);
    bDown_ = false;
    return true;
}

Engine::Vector2 CentreOf(Engine::GameObject& Go)
{
    return Engine::UI::RectTransform::Of(Go).WorldRect().Center();
}

std::optional<Engine::Vector2> LobbyPreviewHeadOnScreen()
{
    // Exist is asked first, so the accessor is called only when there is a lobby game mode.
    const Nemora::LobbyUnitVisual* preview =
        Nemora::LobbyGameMode::Exist() ? Nemora::LobbyGameMode::I()->LUVisual.Get() : nullptr;
    const Engine::Camera* cam = Engine::Camera::Main();
    if (preview == nullptr || cam == nullptr || !preview->HeadVisual)
        return std::nullopt;
    // Only x and y are kept, as the pointer input takes a flat screen position.
    const Engine::Vector3 at = cam->WorldToScreenPoint(preview->HeadVisual->transform().Position());
    return Engine::Vector2(at.x, at.y);
}

} // namespace Showcase
