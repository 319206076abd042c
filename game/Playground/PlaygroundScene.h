#pragma once
// The arena scene "Playground", built in code: the match game mode with its set-up, environment
// (size, background, four borders, spawn points), camera rig on a perspective lens, match screen
// with the on-screen joystick, worm and controller containers, the scene pool of worm segments and
// tails and score numbers, the sound table, the boost scream, and the finish station. RegisterGameScenes is what the executable calls: it registers the
// configuration and worm templates when missing and the scene, and, for headless runs with the
// autopilot, adds the autopilot and the run's counters to every arena it builds.
#include <span>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine
{
class Assets;
class Transform;
class World;
} // namespace Engine

namespace Corvant
{
class Audio;
class Locale;
} // namespace Corvant

namespace Nemora
{

struct GameSceneOptions
{
    bool bHeadless = false;
    bool bAutopilot = false;
    bool bAcceptRevive = false; // the autopilot's answer to the revive offer
    bool bResultsToLobby = false; // the autopilot's way out of the results: the lobby, else a replay
};

class PlaygroundScene
{
public:
    // The side of the square arena when no arena configuration is registered; the authored
    // configuration's ArenaSize otherwise.
    static constexpr float ArenaSize = 240.0f;
    // Never fewer spawn points than this, so that a computer worm's return finds one far from the
    // player even in a small match.
    static constexpr int MinSpawnPoints = 9;
    // Least distance of a spawn point from a border: a start worm crawls more than six seconds
    // before it meets a wall, a bigger rival five.
    static constexpr float SpawnBorderMargin = 30.0f;
    static constexpr float BorderThickness = 2.0f;
    // The camera's field of view at the start (the curve's value at score 0) and its distance
    // above the arena: a start worm is about a twentieth of the screen's height wide.
    static constexpr float InitialLens = 34.0f;
    static constexpr float CameraDistance = 26.0f;
    // The identifiers of the scene's sound table (clips "S_" + identifier).
    static constexpr const char* SceneSounds[] = {"CollectSound", "PowerUpPickup", "WormDestroyed", "Click"};
    // The match's music loop.
    static constexpr const char* MusicClip = "Music_Loop";

    // The arena's side: the registered arena configuration's, else ArenaSize.
    static float AuthoredArenaSide(Engine::World& World);
    // The worms of a match: the configuration holder's count, else the registered arena
    // configuration's, else 1.
    static int AuthoredWormCount(Engine::World& World);
    // Spawn points for Count worms on a square arena of side Side centred on the origin: at least
    // max(Count, MinSpawnPoints) points, SpawnBorderMargin from every border (less only on an arena
    // too small for it), spread as far apart as the room allows, row by row. Rows alternate their
    // columns by half a step, so the nearest point straight ahead of a new worm (which faces +y) is
    // two rows away. Deterministic: it draws no random numbers.
    static std::vector<Engine::Vector2> SpawnLayout(float Side, int Count);
    // Builds the arena's objects into the world (the scene builder's body).
    static void Build(Engine::World& World);
};

// A scene's sound table (the clips "S_" + each of Sounds, and the music loop Music), with the sound
// service the root game manager runs made here when there is none, so a scene started on its own
// is not silent.
void BuildSceneAudio(Engine::World& World, std::span<const char* const> Sounds, const char* Music);
// The per-skin scream clips at "Assets/Nemora/Audio/Screams/<skin>_Start.wav", "_Loop.wav" and
// "_Release.wav" for every catalogue skin, each synthesised on its first load (metadata only
// without samples). Addresses already registered are left alone.
void RegisterScreamClips(Engine::Assets& Assets, bool bGenerateSamples);
// The arena started without the boot scene has nobody to start the language service: this starts
// one (kept across scenes, as the boot's is) when none exists and the language files are
// registered.
void EnsureLanguageService(Engine::World& World);
// Once the language service is ready, every label that started before it is localised as it
// would have been at its start.
void LocaliseWaitingTextsWhenReady(Corvant::Locale& Locale);
// The sound service's object (under Parent, or a root): Audio with its three sources as children,
// effects, interface and the looping music. Not started: the caller runs Init.
Corvant::Audio* BuildAudioService(Engine::World& World, Engine::Transform* Parent);
void RegisterPlaygroundScene(Engine::World& World);
// The arena and the boot ("Boot"); with the autopilot, the boot and the lobby get one when their
// builder made none.
void RegisterGameScenes(Engine::World& World, const GameSceneOptions& Options);

} // namespace Nemora
