#pragma once
// Base of every dialog: a small state machine over three flags.
//   Hidden  --Show--> Showing --OnShowFinish--> Shown --Close--> Closing --OnCloseFinish--> Hidden
// Show and Close are ignored while a show or a close animation runs; Shown accepts Show again
// (the show restarts) and Hidden accepts Close (the close hooks run although nothing was shown).
// Contract for subclasses: an overridden hook calls the base hook, whatever starts a show ends in
// OnShowFinish and whatever starts a close ends in OnCloseFinish, or the panel ignores every later
// request.

#include "engine/Core/Component.h"
#include "framework/UI/Panels/IPanel.h"

namespace Corvant
{

class Panel : public Engine::Component, public IPanel
{
  public:
    CloseStartCallback PanelCloseStartCallback;
    CloseFinishCallback PanelCloseFinishCallback;
    bool IsShowingAnim = false;
    bool IsClosingAnim = false;
    bool IsPanelShown = false;

    Engine::GameObject* GetPanelObject() final { return &gameObject(); }
    bool IsShowing() const final { return IsShowingAnim; }
    bool IsClosing() const final { return IsClosingAnim; }
    bool IsCanCloseByBack() const final { return bCanCloseByBack; }
    void InitCloseCallbacksInUIManager(CloseStartCallback OnCloseStart,
                                       CloseFinishCallback OnCloseFinish) final;
    // Scene data: marks a panel a back action may close (nothing reads it yet).
    void SetCanCloseByBack(bool bCan) { bCanCloseByBack = bCan; }

    virtual bool IsDeleteOnClose() const { return false; }
    void Show() override;
    void Close() override;

    virtual void OnShowStart() {}
    virtual void OnShowFinish();
    virtual void OnCloseStart();
    virtual void OnCloseFinish();

  private:
    bool bCanCloseByBack = false;
};

} // namespace Corvant
