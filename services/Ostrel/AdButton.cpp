/*
 * OnAdClick disables the button before it asks, so a second click cannot start another request;
 * the button is enabled again at once when the request is refused, or in OnFinishAds when the
 * advertisement ends.
 */
#include "services/Ostrel/AdButton.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "services/Ostrel/AdsManager.h"

namespace Ostrel
{

void AdButton::Start()
{
    MyButton = gameObject().GetComponent<Engine::UI::Button>();
    if (!MyButton)
    {
        Engine::Log::Error("[Halvane] Please add a Button component!");
        return;
    }
    MyButton->EventOnClick.Add(this, &AdButton::OnAdClick);
}

void AdButton::OnAdClick()
{
    if (Engine::UI::Button* button = MyButton.Get())
        button->SetEnabled(false);
    // The facade keeps the callback until the advertisement ends, which may outlast this
    // component, so the lambda holds a Ref and looks the button up again instead of capturing
    // this.
    const Engine::Ref<AdButton> self(this);
    const EResultCode answer = AdsManager::ShowRewarded(
        &gameObject(), [self](bool bFinished) {
            if (AdButton* b = self.Get())
                b->OnFinishAds(bFinished);
        },
        Placement);
    if (answer != EResultCode::OK)
    {
        Engine::Log::Info("[Halvane] Ad has not been loaded yet");
        if (Engine::UI::Button* button = MyButton.Get())
            button->SetEnabled(true);
    }
}

void AdButton::OnFinishAds(bool bFinished)
{
    Engine::Log::Info(bFinished ? "[Halvane] Give reward to user!" : "[Halvane] User closed rewarded ad before it was finished");
    if (Engine::UI::Button* button = MyButton.Get())
        button->SetEnabled(true);
}

} // namespace Ostrel
