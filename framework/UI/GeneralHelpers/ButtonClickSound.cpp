/*
 * Subscribes a sound to the button's click event in Start and unsubscribes in OnDestroy, looking
 * up the audio service afresh at each click.
 */
#include "framework/UI/GeneralHelpers/ButtonClickSound.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "framework/General/Audio/Audio.h"

namespace Corvant
{

void ButtonClickSound::Start()
{
    Button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    if (Engine::UI::Button* button = Button.Get())
        clickToken_ = button->EventOnClick.Add(
            []
            {
                if (Audio* audio = Audio::I())
                    audio->PlaySound(ClickSound, -1, Audio::ESFXType::UI);
            });
}

void ButtonClickSound::OnDestroy()
{
    // A button destroyed first reads as null here, leaving nothing to unsubscribe from.
    if (Engine::UI::Button* button = Button.Get(); button && clickToken_)
        button->EventOnClick.Remove(clickToken_);
}

} // namespace Corvant
