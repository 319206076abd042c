#pragma once
// The boost scream of the player's worm: while the hold-to-speed button is held, the start clip
// plays once, then the loop clip loops; on release the end clip plays at once (cutting the start
// clip or the loop). The clips are the scene's, replaced on start by the equipped skin's own clips
// where those load. The scream is off for the whole scene when the effects volume is 0 or the saved
// scream switch (Settings' ScreamOnOff) is not 1 at start.
// Absent clips are skipped, never played; a missing start clip counts as 0 s long.
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace Engine
{
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Nemora
{

class HeadScream : public Engine::Component
{
public:
    static constexpr const char* ScreamsRoot = "Assets/Nemora/Audio/Screams/";

    Engine::Ref<Engine::AudioSource> ScreamSource;
    std::shared_ptr<const Engine::AudioClip> ScreamStart;
    std::shared_ptr<const Engine::AudioClip> ScreamLoop;
    std::shared_ptr<const Engine::AudioClip> ScreamEnd;
    bool bScremEnabled = true;

    void Start() override;

    // true starts the scream, false ends it; nothing while the scream is off. Starting twice or
    // ending one not under way is logged and ignored.
    void Toggle(bool bEnable);
    // Loads the start, loop and end clips of Skin one after another, each polled once a frame; a
    // clip that does not load keeps the current one. An empty Skin loads nothing.
    void LoadSkinScreams(const std::string& Skin);

    bool IsScreaming() const { return bScreaming; }
    static std::string ClipAddress(const std::string& Skin, const char* Part);

private:
    Engine::Coroutine ScreamRoutine();
    Engine::Coroutine LoadRoutine(std::string Skin);

    bool bScreaming = false;
    Engine::RoutineHandle ScreamCoroutine;
    Engine::RoutineHandle LoadCoroutine;
};

} // namespace Nemora
