/*
 * Gates the start on a saved acceptance. BeginPlay either raises EventOnTermsAccepted at once or
 * shows the panel, whose accept click leads to Accept. On both paths the service is told of the
 * consent before the event is raised, so handlers that start the service find it already set.
 */
#include "services/Ostrel/TermsAndATT.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/IAdMediationService.h"
#include "engine/Prefs/Prefs.h"
#include "engine/UI/Canvas.h"
#include "services/Ostrel/UITermsPanel.h"

namespace Ostrel
{

bool TermsAndATT::IsAccepted() const { return GetWorld().GetService<Engine::Prefs>().GetInt(TermsAcceptedKey, 0) != 0; }

void TermsAndATT::BeginPlay()
{
    if (IsAccepted())
    {
        // A later start hands the stored consent to the service before it initialises.
        GetWorld().GetService<Engine::IAdMediationService>().SetHasUserConsent(true);
        EventOnTermsAccepted.Raise();
        return;
    }
    ShowTermsPanel();
}

void TermsAndATT::ShowTermsPanel()
{
    Engine::Transform* parent = PanelParentCanvas.Get();
    // The canvas set on the component wins; the scene is searched only when none is set.
    if (parent == nullptr)
        if (Engine::UI::Canvas* canvas = GetWorld().FindObjectOfType<Engine::UI::Canvas>())
            parent = &canvas->transform();
    if (parent == nullptr)
    {
        Engine::Log::Error("Ostrel: Unable to find proper canvas for Terms panel!", gameObject().Name());
        return;
    }
    Engine::Assets& assets = GetWorld().GetService<Engine::Assets>();
    if (TermsPanelPrefab.empty() || !assets.Exists(TermsPanelPrefab))
    {
        Engine::Log::Error("Ostrel: No template for the Terms panel; consent cannot be asked!", gameObject().Name());
        return;
    }
    Engine::GameObject* go = assets.Instantiate(TermsPanelPrefab, parent);
    UITermsPanel* panel = go != nullptr ? go->GetComponent<UITermsPanel>() : nullptr;
    if (panel == nullptr)
    {
        Engine::Log::Error("Ostrel: The Terms panel template has no terms panel; consent cannot be asked!",
                           gameObject().Name());
        return;
    }
    // Kept so that Accept and OnDestroy can detach from the panel later.
    PanelInstance = panel;
    panel->EventOnAcceptClick.Add(this, &TermsAndATT::OnAccept);
}

void TermsAndATT::OnAccept() { Accept(); }

// The answer is saved first, so IsAccepted is already true for the event's handlers. The click
// handler is then removed, so another click on the panel does not accept again.
void TermsAndATT::Accept()
{
    GetWorld().GetService<Engine::Prefs>().SetInt(TermsAcceptedKey, 1);
    GetWorld().GetService<Engine::IAdMediationService>().SetHasUserConsent(true);
    if (UITermsPanel* panel = PanelInstance.Get())
        panel->EventOnAcceptClick.Remove(this, &TermsAndATT::OnAccept);
    EventOnTermsAccepted.Raise();
}

// The panel can outlive this component, so its click must not call a destroyed object. The
// reference is empty if no panel was shown.
void TermsAndATT::OnDestroy()
{
    if (UITermsPanel* panel = PanelInstance.Get())
        panel->EventOnAcceptClick.Remove(this, &TermsAndATT::OnAccept);
}

} // namespace Ostrel
