#pragma once
// The game-modes popup that scene buttons open and close: Show fades its background to 0.9 and
// grows its inner part from nothing with an out-back ease, both over 0.2 s; Hide (and the close
// button) fades and shrinks them with an in-back ease over 0.2 s, then deactivates it. Scaled time.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Nemora
{

class UIModes : public Engine::Component
{
  public:
    static constexpr float Seconds = 0.2f;
    static constexpr float BackgroundAlpha = 0.9f;

    Engine::Ref<Engine::GameObject> InnerPart;
    Engine::Ref<Engine::UI::Image> Background;

    void Show();
    void Hide();
    void OnCloseClick() { Hide(); }
};

} // namespace Nemora
