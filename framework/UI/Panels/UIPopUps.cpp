/*
 * Keeps toasts in a queue ordered by last use, so the front is the one to recycle; SpawnToast adds
 * to the back once its instance has loaded.
 */
#include "framework/UI/Panels/UIPopUps.h"

#include <algorithm>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "framework/UI/Panels/UIPopupMessage.h"

namespace Corvant
{

void UIPopUps::ShowInfoPanel(std::string_view SidText)
{
    // A toast destroyed behind the ring's back no longer counts.
    std::erase_if(InfoPanels, [](const Engine::Ref<UIPopupMessage>& t) { return !t; });
    if (InfoPanels.size() >= MaxToasts)
    {
        // With toasts A, B, C a fourth message goes to A and the order becomes B, C, A.
        Engine::Ref<UIPopupMessage> oldest = InfoPanels.front();
        InfoPanels.pop_front();
        oldest->Show(SidText);
        oldest->transform().SetAsLastSibling();
        InfoPanels.push_back(oldest);
        return;
    }
    // The coroutine gets its own string, as the viewed text may be gone by the time the load
    // resumes.
    StartCoroutine(SpawnToast(std::string(SidText)));
}

Engine::Coroutine UIPopUps::SpawnToast(std::string SidText)
{
    Engine::GameObject* instance =
        co_await GetWorld().GetService<Engine::Assets>().InstantiateAsync(InfoPanelRef, &transform());
    if (instance == nullptr)
        co_return;
    auto* panel = instance->GetComponent<Panel>();
    if (auto* toast = dynamic_cast<UIPopupMessage*>(panel))
    {
        toast->Show(SidText);
        InfoPanels.emplace_back(toast);
    }
}

} // namespace Corvant
