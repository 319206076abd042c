/*
 * Installs the scene's sounds once, so Audio::Init must have run before.
 */
#include "framework/General/Audio/SceneAudio.h"

#include "framework/General/Audio/Audio.h"

namespace Corvant
{

void SceneAudio::Start()
{
    if (Audio* audio = Audio::I())
        audio->InitSoundTableForScene(this);
}

} // namespace Corvant
