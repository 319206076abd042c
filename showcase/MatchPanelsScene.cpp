#include "showcase/MatchPanelsScene.h"

#include <algorithm>
#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/General/Task.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "showcase/ScriptedTap.h"

namespace Showcase
{

namespace
{
Nemora::Pawn* RunningPlayerWorm()
{
    // Exist first: the accessor would make an empty game mode where there is none.
    Nemora::Playground* game = Nemora::Playground::Exist() ? Nemora::Playground::I() : nullptr;
    if (game == nullptr || !game->NState || !game->NState->bRunning)
        return nullptr;
    const Nemora::PlayerController* player = game->NState->PController.Get();
    return player != nullptr ? player->MyPawn.Get() : nullptr;
}

// Hands the player's worm the points its goal still needs, once.
class GoalDirector : public Engine::Component
{
  public:
    void Update() override
    {
        if (bDone_ || Engine::Time::TimeSinceLevelLoad() < PanelsGoalAt)
            return;
        Nemora::Pawn* worm = RunningPlayerWorm();
        const std::shared_ptr<Nemora::Task> goal =
            worm ? Nemora::Playground::I()->CurrentMainLevelTask : nullptr;
        if (goal == nullptr || !goal->Progress || goal->IsDone() || goal->IsFailed())
            return;
        bDone_ = true;
        worm->UpdateScore(goal->Progress->MaxAmount - goal->Progress->Amount);
    }

  private:
    bool bDone_ = false;
};

// A finger on the joystick that steers the player's worm at the nearest border until the match
// stops running (the worm died), then lets go.
class DeathDirector : public Engine::Component
{
  public:
    void Update() override
    {
        Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
        Nemora::Pawn* worm =
            Engine::Time::TimeSinceLevelLoad() >= PanelsSteerAt ? RunningPlayerWorm() : nullptr;
        const Nemora::PlayerController* player =
            worm != nullptr ? Nemora::Playground::I()->NState->PController.Get() : nullptr;
        Engine::UI::Joystick* stick = player != nullptr && worm->bAlive ? player->JInput.Get() : nullptr;
        if (stick == nullptr)
        {
            if (bFingerDown_)
                input.PointerUp(Engine::Vector2(0.0f));
            bFingerDown_ = false;
            return;
        }
        const Nemora::PlaygroundEnvironment* env = Nemora::Playground::I()->Env.Get();
        const Engine::Vector2 half = (env != nullptr ? env->GetSize() : Engine::Vector2(100.0f)) * 0.5f;
        const Engine::Vector2 head = Engine::Math::XY(worm->POS());
        // The border with the least distance to the head: +x, -x, +y or -y.
        const float gaps[] = {half.x - head.x, half.x + head.x, half.y - head.y, half.y + head.y};
        const int nearest =
            static_cast<int>(std::min_element(std::begin(gaps), std::end(gaps)) - std::begin(gaps));
        const Engine::Vector2 dirs[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
        const Engine::Rect base = stick->Background().WorldRect();
        if (bFingerDown_ && !stick->IsHeld())
        {
            // The stick let go under the finger (the worm was held): lift and press again.
            input.PointerUp(base.Center());
            bFingerDown_ = false;
        }
        if (!bFingerDown_)
        {
            input.PointerDown(base.Center());
            bFingerDown_ = true;
        }
        input.PointerMove(base.Center() + dirs[nearest] * (base.width * 0.45f));
    }

  private:
    bool bFingerDown_ = false;
};

// Taps the goal result's continue button once, at PanelsContinueAt, when the panel is open and
// settled: a press at the button's centre and, a frame later, the release there.
class ContinueTapper : public Engine::Component
{
  public:
    void Update() override
    {
        Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
        if (tap_.LiftPending(input))
        {
            bDone_ = true;
            return;
        }
        if (bDone_ || Engine::Time::TimeSinceLevelLoad() < PanelsContinueAt || !Nemora::Playground::Exist())
            return;
        const Nemora::UIPlayground* screen = Nemora::Playground::I()->PlaygroundUI.Get();
        const Nemora::UITaskResultPanel* panel = screen != nullptr ? screen->TaskResultPanel.Get() : nullptr;
        if (panel == nullptr || !panel->gameObject().ActiveInHierarchy() || !panel->IsPanelShown ||
            panel->IsShowingAnim || panel->IsClosingAnim || !panel->ContinueButton)
            return;
        tap_.Press(input, CentreOf(panel->ContinueButton->gameObject()));
    }

  private:
    ScriptedTap tap_;
    bool bDone_ = false;
};

void WithGoalAndContinue(Engine::World& w)
{
    Engine::GameObject* director = w.CreateGameObject("PanelsDirector");
    director->AddComponent<GoalDirector>();
    director->AddComponent<ContinueTapper>();
}

// The configuration holder the arena would load for itself, its general configuration the authored
// one with short goals (set before the holder wakes, which then keeps it).
void ShortGoals(Engine::World& w)
{
    if (Nemora::Configs::Exist())
        return;
    const auto authored =
        w.GetService<Engine::Assets>().Load<Nemora::GeneralConfigSO>(Nemora::ConfigAssets::GeneralConfigAddress);
    Engine::GameObject* holder = w.GetService<Engine::Assets>().Instantiate(Nemora::ConfigAssets::ConfigsPrefab, nullptr);
    Nemora::Configs* configs = holder != nullptr ? holder->GetComponent<Nemora::Configs>() : nullptr;
    if (configs == nullptr || authored == nullptr)
        return;
    auto general = std::make_shared<Nemora::GeneralConfigSO>(*authored);
    general->BaseTime = PanelsTimeUpGoalSeconds;
    configs->GeneralConfig = std::move(general);
}

template <class Director> void WithDirector(Engine::World& w)
{
    w.CreateGameObject("PanelsDirector")->AddComponent<Director>();
}

void RegisterWith(Engine::World& World, const char* name, void (*Extra)(Engine::World&))
{
    World.GetScenes().Register(name,
                               [Extra](Engine::World& w)
                               {
                                   Nemora::EnsureLanguageService(w);
                                   Nemora::PlaygroundScene::Build(w);
                                   Extra(w);
                               });
}
} // namespace

void RegisterMatchPanelsScenes(Engine::World& World)
{
    RegisterWith(World, MatchPanelsGoalSceneName, WithDirector<GoalDirector>);
    RegisterWith(World, MatchPanelsDeathSceneName, WithDirector<DeathDirector>);
    RegisterWith(World, MatchPanelsTimeUpSceneName, ShortGoals);
    RegisterWith(World, MatchPanelsRewardFlightSceneName, WithGoalAndContinue);
}

} // namespace Showcase
