/*
 * Routes three events into Play, which applies the guards and asks Audio for the sound, ignoring
 * whether it started.
 */
#include "framework/General/Audio/PlayAudio.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{

void PlayAudio::OnEnable()
{
    if (!OnClickSound.empty())
        if (auto* button = GetComponent<Engine::UI::Button>())
            button->EventOnClick.Add(this, &PlayAudio::OnClick);
    Play(OnEnableSound);
}

void PlayAudio::OnDisable()
{
    // Removal does not look at OnClickSound, so emptying that field while enabled cannot leave the
    // handler on the button.
    if (auto* button = GetComponent<Engine::UI::Button>())
        button->EventOnClick.Remove(this, &PlayAudio::OnClick);
    Play(OnDisableSound);
}

void PlayAudio::OnClick()
{
    Play(OnClickSound);
}

void PlayAudio::Play(const std::string& sound) const
{
    Audio* audio = Audio::I();
    if (sound.empty() || audio == nullptr)
        return;
    // Without a main camera the test is skipped and the sound plays.
    if (bOnScreenOnly)
        if (const Engine::Camera* cam = Engine::Camera::Main())
            if (!ExtensionMethods::IsOnScreen(cam, transform().Position(), 0.0f, 0.0f))
                return;
    audio->PlaySound(sound, -1, Type);
}

} // namespace Corvant
