/*
 * Runs an interstitial from a button click. The button is disabled before the request and stays so
 * while the advertisement is up; it is enabled again in OnClick after a refusal, or in
 * OnInterDismissed once the facade calls back.
 */
#include "services/Ostrel/InterstitialButton.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "services/Ostrel/AdsManager.h"

namespace Ostrel
{

void InterstitialButton::Start()
{
    MyButton = gameObject().GetComponent<Engine::UI::Button>();
    if (!MyButton)
    {
        Engine::Log::Error("[Halvane] Please add a Button component!");
        return;
    }
    MyButton->EventOnClick.Add(this, &InterstitialButton::OnClick);
}

void InterstitialButton::OnClick()
{
    if (Engine::UI::Button* button = MyButton.Get())
        button->SetEnabled(false);
    const Engine::Ref<InterstitialButton> self(this);
    const EResultCode answer = AdsManager::ShowInter(
        &gameObject(), [self](bool bShown) {
            if (InterstitialButton* b = self.Get())
                b->OnInterDismissed(bShown);
        },
        "inter_placement");
    switch (answer)
    {
    // Returns instead of breaking, so the button stays disabled until the dismissal. The other
    // answers leave the switch and enable it at once, since no callback follows a refusal.
    case EResultCode::OK: Engine::Log::Info("[Halvane] Inter was shown"); return;
    case EResultCode::NOT_LOADED: Engine::Log::Info("[Halvane] Ad has not been loaded yet"); break;
    case EResultCode::ON_COOLDOWN:
        // The figure can be 0, as the cooldown counts as elapsed only past its end.
        Engine::Log::Info(fmt::format("[Halvane] Cooldown for ad has not finished! Can show inter in {} seconds",
                                      AdsManager::CooldownLeft()));
        break;
    case EResultCode::ERROR: break;
    }
    if (Engine::UI::Button* button = MyButton.Get())
        button->SetEnabled(true);
}

void InterstitialButton::OnInterDismissed(bool /*bShown*/)
{
    Engine::Log::Info("[Halvane] User dismissed the interstitial ad");
    if (Engine::UI::Button* button = MyButton.Get())
        button->SetEnabled(true);
}

} // namespace Ostrel
