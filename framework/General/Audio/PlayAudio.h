#pragma once
// Plays sounds by identifier through the running Audio when its object is activated
// (OnEnableSound), deactivated (OnDisableSound) or its button is clicked (OnClickSound), on the
// channel Type, always a random variant. An empty identifier, or no running Audio, plays nothing;
// with bOnScreenOnly and a main camera, only an object whose position is on that camera's screen
// plays. The click is listened to only while the object is active.

#include <string>

#include "engine/Core/Component.h"
#include "framework/General/Audio/Audio.h"

namespace Corvant
{

class PlayAudio : public Engine::Component
{
  public:
    std::string OnEnableSound;
    std::string OnDisableSound;
    std::string OnClickSound;
    Audio::ESFXType Type = Audio::ESFXType::INGAME;
    bool bOnScreenOnly = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClick();
    void Play(const std::string& sound) const;
};

} // namespace Corvant
