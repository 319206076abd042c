#pragma once
// Builds a match before it runs: prepares the arena, caches the skins, creates one controller per
// worm from templates loaded by address (the player's first), then one worm per controller at the
// next spawn point, each with its identifier (its place in the controller list), its look and, for
// a computer-driven worm, its starting score; and hands the finished state over once through
// EventOnInitResult. Loads run one after another, so identifiers and spawn points are in a fixed
// order. A template that is missing or lacks the expected component leaves that controller or worm
// out without a message; the set-up goes on.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine
{
class GameObject;
}

namespace Nemora
{

class PawnController;
class PlaygroundState;

class PlaygroundInitialize : public Engine::Component
{
public:
    static constexpr const char* TemplateFolder = "Assets/Nemora/Prefabs/Mirefield/";

    Engine::Event<std::shared_ptr<PlaygroundState>> EventOnInitResult;
    Engine::Ref<Engine::GameObject> PawnsContainer;
    Engine::Ref<Engine::GameObject> ControllerContainer;

    // The environment's Init, then the asynchronous set-up (not awaited).
    void InitPlease();

    Engine::Coroutine InitTask();
    Engine::Coroutine SpawnControllerTask(std::shared_ptr<PlaygroundState> State, bool bPlayer);
    Engine::Coroutine SpawnWormTask(Engine::Ref<PawnController> Owner, int ID);
    void LoadAndCacheSkins();
};

} // namespace Nemora
