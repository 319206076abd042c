/*
 * Keeps a list of panels in the order they were shown and follows their closes through callbacks
 * given to each panel in ShowPanel. A close request goes out through the panel's own Close; the
 * entry leaves the list when the panel reports its finish, or when a scene load clears the list.
 * Show, close start and close finish are also raised as events for outside listeners.
 */
#include "framework/UI/Panels/UIManager.h"

#include <algorithm>

#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"

namespace Corvant
{

void UIManager::Awake()
{
    if (DontDOnLoad())
        Engine::KeepAcrossScenes(&gameObject());
    sceneToken_ = GetWorld().GetScenes().EventOnSceneLoaded.Add([this](const std::string& Name)
                                                                { OnSceneLoaded(Name); });
    panels_.clear();
}

void UIManager::OnDestroy()
{
    GetWorld().GetScenes().EventOnSceneLoaded.Remove(sceneToken_);
    AManager<UIManager>::OnDestroy();
}

void UIManager::ShowPanel(IPanel* P)
{
    if (P == nullptr)
        return;
    // The object reference is stored beside the raw pointer because the pointer alone cannot tell
    // that its panel has been destroyed.
    panels_.push_back(Entry{P, Engine::Ref<Engine::GameObject>(P->GetPanelObject())});
    // A panel may outlive the manager (world teardown): the callbacks then do nothing.
    const Engine::Ref<UIManager> self(this);
    P->InitCloseCallbacksInUIManager(
        [self](IPanel* Closing)
        {
            if (self)
                self->OnPanelCloseStart(Closing);
        },
        [self](IPanel* Closed, bool bDelete)
        {
            if (self)
                self->OnPanelCloseFinish(Closed, bDelete);
        });
    P->Show();
    PanelStartShowEvent.Raise(P);
}

std::vector<IPanel*> UIManager::Panels() const
{
    std::vector<IPanel*> out;
    for (const Entry& e : panels_)
        if (e.object)
            out.push_back(e.panel);
    return out;
}

void UIManager::CloseTopPanel()
{
    const std::vector<IPanel*> live = Panels();
    if (!live.empty())
        live.back()->Close();
}

void UIManager::CloseAll()
{
    // Loops over the copy Panels returns: a panel may finish its close inside Close, as BigPanel
    // does without a canvas group, and that erases from panels_.
    for (IPanel* P : Panels())
        P->Close();
}

Engine::UI::Canvas* UIManager::MainCanvas()
{
    if (!canvas_)
        if (Engine::GameObject* go = GetWorld().FindWithTag(MainCanvasTag))
            canvas_ = Engine::Ref<Engine::UI::Canvas>(go->GetComponent<Engine::UI::Canvas>());
    return canvas_.Get();
}

void UIManager::OnSceneLoaded(const std::string& /*Name*/)
{
    if (!panels_.empty())
        CloseAll();
    panels_.clear();
    FindPopupsContainer();
}

void UIManager::FindPopupsContainer()
{
    PopupsContainer.Reset();
    if (Engine::GameObject* go = GetWorld().FindWithTag(PopupsContainerTag))
    {
        PopupsContainer = Engine::Ref<Engine::GameObject>(go);
        return;
    }
    // Falls back from the tagged container to the main canvas, then to whichever canvas the world
    // finds.
    if (Engine::UI::Canvas* main = MainCanvas())
    {
        PopupsContainer = Engine::Ref<Engine::GameObject>(&main->gameObject());
        return;
    }
    if (auto* any = GetWorld().FindObjectOfType<Engine::UI::Canvas>())
        PopupsContainer = Engine::Ref<Engine::GameObject>(&any->gameObject());
}

void UIManager::OnPanelCloseStart(IPanel* P)
{
    PanelStartCloseEvent.Raise(P);
}

void UIManager::OnPanelCloseFinish(IPanel* P, bool bDelete)
{
    auto it = std::find_if(panels_.begin(), panels_.end(), [P](const Entry& e) { return e.panel == P; });
    Engine::GameObject* object = nullptr;
    if (it != panels_.end())
    {
        // Read before the erase, which invalidates the iterator. A panel dropped by a scene load
        // has no entry, so nothing is destroyed but the event is still raised.
        object = it->object.Get();
        panels_.erase(it);
    }
    if (bDelete && object != nullptr)
        Engine::Destroy(object);
    PanelFinishCloseEvent.Raise(P);
}

} // namespace Corvant
