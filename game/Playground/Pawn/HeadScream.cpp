/*
 * Plays the scream with one coroutine and loads its clips with another. Start settles once whether
 * the scream is on; Toggle starts ScreamRoutine on a press, and on release stops it and plays the
 * end clip itself. bScreaming is written by Toggle alone, and ScreamRoutine only reads it.
 */
#include "game/Playground/Pawn/HeadScream.h"

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/Settings.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/General/User.h"

namespace Nemora
{

std::string HeadScream::ClipAddress(const std::string& Skin, const char* Part)
{
    // The skin "Abc" with the part "Loop" gives "Assets/Nemora/Audio/Screams/Abc_Loop.wav".
    return std::string(ScreamsRoot) + Skin + "_" + Part + ".wav";
}

void HeadScream::Start()
{
    Corvant::Audio* audio = Corvant::Audio::I();
    // With no Audio object the effects count as audible, and the saved switch alone decides.
    const bool bSound = audio == nullptr || audio->SFXVolume() > 0.0f;
    bScremEnabled = bSound && Corvant::Settings::ScreamOnOff.Get(GetWorld()) == 1;
    // The equipped skin belongs to the profile, which comes with the root game manager.
    if (const User* user = NGame::GetUser(); user != nullptr && user->Data)
        LoadSkinScreams(user->Data->ActiveSkin.value_or(std::string()));
}

void HeadScream::LoadSkinScreams(const std::string& Skin)
{
    if (Skin.empty())
        return;
    // A load still under way for an earlier skin is stopped first, or its late clips could replace
    // the new skin's.
    LoadCoroutine.Stop();
    LoadCoroutine = StartCoroutine(LoadRoutine(Skin));
}

// Skin is taken by value because the coroutine outlives the call; a reference could dangle after
// the first wait.
Engine::Coroutine HeadScream::LoadRoutine(std::string Skin)
{
    Engine::Assets& assets = GetWorld().GetService<Engine::Assets>();
    // The two arrays run in parallel, so their order must match; the file part for ScreamEnd is
    // "Release".
    std::shared_ptr<const Engine::AudioClip>* slots[] = {&ScreamStart, &ScreamLoop, &ScreamEnd};
    const char* parts[] = {"Start", "Loop", "Release"};
    for (int i = 0; i < 3; ++i)
    {
        const std::string address = ClipAddress(Skin, parts[i]);
        if (!assets.Exists(address))
        {
            Engine::Log::Warning("No scream clip at " + address + "; the scene's clip stays", gameObject().Name());
            continue;
        }
        std::shared_ptr<Engine::AudioClip> clip = co_await assets.LoadAsync<Engine::AudioClip>(address);
        if (clip)
            *slots[i] = std::move(clip);
    }
}

void HeadScream::Toggle(bool bEnable)
{
    if (!bScremEnabled)
        return;
    if (bEnable)
    {
        if (bScreaming)
        {
            Engine::Log::Error("Still screaming!", gameObject().Name());
            return;
        }
        bScreaming = true;
        ScreamCoroutine.Stop();
        ScreamCoroutine = StartCoroutine(ScreamRoutine());
        return;
    }
    if (!bScreaming)
    {
        Engine::Log::Error("Not screaming right now!", gameObject().Name());
        return;
    }
    // Stopped before the end clip plays, so the routine cannot go on to start the loop after the
    // release.
    ScreamCoroutine.Stop();
    bScreaming = false;
    if (Engine::AudioSource* source = ScreamSource.Get())
    {
        source->Stop();
        if (ScreamEnd)
            source->PlayOneShot(ScreamEnd);
    }
}

Engine::Coroutine HeadScream::ScreamRoutine()
{
    if (Engine::AudioSource* source = ScreamSource.Get())
    {
        // Toggle stops this routine while it waits, so an earlier scream can leave the source set
        // to loop; the flag is cleared here before the start clip.
        source->SetLoop(false);
        if (ScreamStart)
            source->PlayOneShot(ScreamStart);
    }
    // PlayOneShot does not hold the routine back, so it waits out the start clip's length before
    // the loop begins.
    co_await Engine::WaitForSeconds{ScreamStart ? ScreamStart->Length() : 0.0f};
    if (!bScreaming)
        co_return;
    if (Engine::AudioSource* source = ScreamSource.Get(); source != nullptr && ScreamLoop)
    {
        source->SetLoop(true);
        source->SetClip(ScreamLoop);
        source->Play();
    }
    co_await Engine::WaitUntil{[this] { return !bScreaming; }};
    if (Engine::AudioSource* source = ScreamSource.Get())
        source->SetLoop(false);
}

} // namespace Nemora
