#pragma once
// The protocol every dialog follows: show, close, and the two close callbacks a panel stack hands
// out. Implemented by Panel; callers hold panels through this interface.

#include <functional>

namespace Engine
{
class GameObject;
}

namespace Corvant
{

class IPanel
{
  public:
    using CloseStartCallback = std::function<void(IPanel*)>;
    using CloseFinishCallback = std::function<void(IPanel*, bool bDelete)>;

    virtual ~IPanel() = default;

    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::GameObject* GetPanelObject() = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsClosing() const = 0;
    virtual bool IsCanCloseByBack() const = 0;
    // Stores both callbacks, replacing earlier ones.
    virtual void InitCloseCallbacksInUIManager(CloseStartCallback OnCloseStart,
                                               CloseFinishCallback OnCloseFinish) = 0;
};

} // namespace Corvant
