/*
 * Fills the popup from the user's profile by matching each statistic's key to the object name of a
 * line. Show triggers the filling, while the base panel's show and close callbacks switch the back
 * button.
 */
#include "game/UI/Lobby/UIUserStatsPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Label.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/UI/Lobby/UIStatElement.h"

namespace Nemora
{

void UIUserStatsPanel::Show()
{
    Corvant::PopupPanel::Show();
    if (!bInitialized)
        Init();
}

// Names must match exactly; if two lines share a name, the first in the list gets the value.
UIStatElement* UIUserStatsPanel::GetUIStatElement(const std::string& UID) const
{
    for (const Engine::Ref<UIStatElement>& ref : UIStatElements)
        if (UIStatElement* element = ref.Get(); element != nullptr && element->gameObject().Name() == UID)
            return element;
    return nullptr;
}

void UIUserStatsPanel::Init()
{
    // Set before the checks, so Show calls Init only once even if the user's data is absent then.
    bInitialized = true;
    const User* user = NGame::GetUser();
    if (user == nullptr || !user->Data)
        return;
    if (Engine::UI::Label* name = Username.Get())
        name->SetText(user->Data->Name.value_or(""));
    // The name is already written at this point, so a profile without statistics still shows it.
    if (!user->Data->StatsData.Data)
        return;
    for (const auto& [key, value] : *user->Data->StatsData.Data)
        if (UIStatElement* element = GetUIStatElement(key))
            element->Init(value);
}

void UIUserStatsPanel::OnShowFinish()
{
    Corvant::PopupPanel::OnShowFinish();
    if (Engine::GameObject* back = BackButton.Get())
        back->SetActive(true);
}

void UIUserStatsPanel::OnCloseStart()
{
    Corvant::PopupPanel::OnCloseStart();
    if (Engine::GameObject* back = BackButton.Get())
        back->SetActive(false);
}

} // namespace Nemora
