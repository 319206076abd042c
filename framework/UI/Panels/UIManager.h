#pragma once
// The framework's panel stack, kept across scenes: panels shown through it are listed oldest first
// and handed the manager's close callbacks; a finished close takes a panel off the list (and
// destroys its object when the panel asks to be deleted). Every scene load closes whatever is still
// listed, starts a fresh list and looks up the popup container. The game shows its panels directly;
// it asks the manager only for the main canvas. Its own creation callback replaces the base's, so it
// registers only when made through I().

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/AManager.h"
#include "framework/UI/Panels/IPanel.h"

namespace Engine
{
class Transform;
namespace UI
{
class Canvas;
}
} // namespace Engine

namespace Corvant
{

class UIManager : public AManager<UIManager>
{
  public:
    static constexpr const char* MainCanvasTag = "MainCanvas";
    static constexpr const char* PopupsContainerTag = "PopupsContainer";

    Engine::Event<IPanel*> PanelStartCloseEvent;
    Engine::Event<IPanel*> PanelFinishCloseEvent;
    Engine::Event<IPanel*> PanelStartShowEvent;
    // The object whose transform holds popups (none when the scene has no canvas).
    Engine::Ref<Engine::GameObject> PopupsContainer;

    void Awake() override;
    void OnDestroy() override;

    void ShowPanel(IPanel* P);
    void CloseTopPanel();
    void CloseAll();
    // The canvas of the object tagged "MainCanvas", looked up while none is held; none without one.
    Engine::UI::Canvas* MainCanvas();
    // The listed panels whose objects still exist, oldest first.
    std::vector<IPanel*> Panels() const;

  protected:
    bool DontDOnLoad() const override { return true; }

  private:
    struct Entry
    {
        IPanel* panel = nullptr;
        Engine::Ref<Engine::GameObject> object;
    };
    void OnSceneLoaded(const std::string& Name);
    void FindPopupsContainer();
    void OnPanelCloseStart(IPanel* P);
    void OnPanelCloseFinish(IPanel* P, bool bDelete);

    std::vector<Entry> panels_;
    Engine::Ref<Engine::UI::Canvas> canvas_;
    Engine::HandlerToken sceneToken_;
};

} // namespace Corvant
