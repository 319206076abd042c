#pragma once
// The toast ring: at most three toasts, made from a template by address under the ring's own
// transform as they are first needed; once three have arrived, each new message reuses the oldest,
// which is brought to the front and moved to the back of the ring. Only arrived toasts count, so
// requests made before the first instances arrive each make one. Toasts stay for reuse until their
// scene ends.

#include <deque>
#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Corvant
{

class UIPopupMessage;

class UIPopUps : public Engine::Component
{
  public:
    static constexpr std::size_t MaxToasts = 3;

    std::string InfoPanelRef;
    std::deque<Engine::Ref<UIPopupMessage>> InfoPanels;

    void ShowInfoPanel(std::string_view SidText);

  private:
    Engine::Coroutine SpawnToast(std::string SidText);
};

} // namespace Corvant
