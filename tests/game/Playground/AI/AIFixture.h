#pragma once
// Computer-driven worms in the small effects arena: the perception's collision pairs, controllers
// made from the real template, and helpers to read where a worm is heading.
#include <memory>

#include "engine/Physics/Physics2D.h"
#include "game/Configs/PawnSkin.h"
#include "game/Playground/AI/AIBlackBoard.h"
#include "game/Playground/AI/AIController.h"
#include "game/Playground/AI/AIPerception.h"
#include "game/Playground/AI/AITemplates.h"
#include "game/Playground/AI/States/AIStateMoveTo.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Player/PlayerController.h"
#include "tests/game/Playground/Effects/EffectsFixture.h"

namespace NemoraTest
{

class AITest : public EffectsTest
{
  protected:
    void SetUp() override
    {
        EffectsArena();
        Nemora::AITemplates::ConfigureCollisionLayers(world->GetService<Engine::Physics2D>());
        log.Clear(); // the bare configuration holder's complaints
    }

    // A controller from the template with its worm (root and head) at Pos; not active yet, as the
    // set-up leaves it.
    Nemora::AIController* MakeAI(Engine::Vector3 Pos = Engine::Vector3(0.0f), int ID = 1)
    {
        Engine::GameObject* go = world->Instantiate(Nemora::AITemplates::AIControllerTemplate());
        auto* ai = go->GetComponent<Nemora::AIController>();
        Worm(*ai, ID, Pos);
        return ai;
    }
    // The worm held still (its movement off) and the controller idle: decisions only when asked.
    Nemora::AIController* HeldAI(Engine::Vector3 Pos = Engine::Vector3(0.0f))
    {
        Nemora::AIController* ai = MakeAI(Pos);
        ai->ToggleMove(false);
        return ai;
    }
    // A running match whose player worm (ID 0, held) stands at PlayerPos.
    Nemora::PlayerController* RunningMatch(Nemora::AIController& AI, Engine::Vector3 PlayerPos)
    {
        auto* player = MakeController<Nemora::PlayerController>("Player");
        Worm(*player, 0, PlayerPos);
        player->ToggleMove(false);
        Match({player, &AI})->NState->bRunning = true;
        return player;
    }
    static Nemora::AIBlackBoard& BB(Nemora::AIController& AI) { return *AI.BB; }
    static Engine::Vector3 Head(const Nemora::AIController& AI) { return AI.MyPawn->POS(); }
    static std::shared_ptr<Nemora::PawnSkin> Skin(const char* UID)
    {
        auto s = std::make_shared<Nemora::PawnSkin>();
        s->UID = UID;
        s->Head = std::make_shared<Engine::Mesh>();
        s->Body = std::make_shared<Engine::Mesh>();
        return s;
    }
};

} // namespace NemoraTest
