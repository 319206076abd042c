/*
 * Drives a match from scene load to exit through coroutines and callbacks. Start waits for the
 * configuration and then for the set-up, whose result fills NState, wires the worms and sets
 * bRunning, the flag that gates the clock and the ending. Score changes feed the current goal, and
 * each ended goal leads to the next one. The player's death or arrival at the station goes through
 * PlayerGameOverCoroutine to a revival or the results. Callbacks given to the screen or an
 * advertisement hold a checked reference to this object, because it may be gone when they run.
 */
#include "game/Playground/Playground.h"

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Joystick.h"
#include "framework/General/Audio/Audio.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Configs/Configs.h"
#include "game/Configs/PawnSkin.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/General/Task.h"
#include "game/General/User.h"
#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Pickups/SceneSpawner.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundInitialize.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Playground/UIPlayground.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"

namespace Nemora
{

namespace
{

// The scene's curtain, which the match screen holds over its canvas.
UILoaderBetween* CurtainOf(const Engine::Ref<UIPlayground>& Screen)
{
    const UIPlayground* ui = Screen.Get();
    return ui != nullptr ? ui->Loader.Get() : nullptr;
}

// Shows the curtain and runs Then once it covers the screen; at once without a curtain.
void BehindCurtain(const Engine::Ref<UIPlayground>& Screen, std::function<void()> Then)
{
    if (UILoaderBetween* curtain = CurtainOf(Screen))
        curtain->Show(std::move(Then), false);
    else
        Then();
}

PlayerController* PlayerOf(const std::shared_ptr<PlaygroundState>& State)
{
    return State ? State->PController.Get() : nullptr;
}

// Gives null when the state, the controller or the worm is missing, so a non-null worm also proves
// that the state and the controller exist.
Pawn* PlayerWormOf(const std::shared_ptr<PlaygroundState>& State)
{
    PlayerController* player = PlayerOf(State);
    return player != nullptr ? player->MyPawn.Get() : nullptr;
}

} // namespace

void Playground::Start() { StartCoroutine(SceneStart()); }

Engine::Coroutine Playground::SceneStart()
{
    // The set-up must not begin before this finishes. A failed load comes back without an error of
    // its own and is caught by the check below.
    co_await CheckConfigCoroutine();
    if (!Configs::Exist())
    {
        Engine::Log::Error("Configs are missing: the match cannot be set up", gameObject().Name());
        co_return;
    }
    BeginPlay();
}

Engine::Coroutine Playground::CheckConfigCoroutine()
{
    if (Configs::Exist())
        co_return;
    std::shared_ptr<Engine::Prefab> prefab = co_await GetWorld().GetService<Engine::Assets>().LoadAsync<Engine::Prefab>(ConfigsAddress);
    if (!prefab)
        co_return;
    GetWorld().Instantiate(*prefab);
}

void Playground::BeginPlay()
{
    PlaygroundInitialize* init = NInit.Get();
    if (init == nullptr)
    {
        Engine::Log::Error("The match set-up is not set: the match cannot start", gameObject().Name());
        return;
    }
    // Subscribed before InitPlease, so that a result raised inside that call is not missed.
    init->EventOnInitResult.Add(this, &Playground::NInit_EventOnInitResult);
    init->InitPlease();
}

void Playground::NInit_EventOnInitResult(std::shared_ptr<PlaygroundState> State)
{
    // Checked before anything is stored: on refusal NState stays empty, and Update, ToggleMove and
    // EndPlay then do nothing.
    if (!State || State->AllControllers.empty() || PlayerWormOf(State) == nullptr)
    {
        Engine::Log::Error("The set-up made no player's controller with a worm: the match does not start",
                           gameObject().Name());
        return;
    }
    NState = std::move(State);
    Pawn* worm = PlayerWormOf(NState);
    if (PlaygroundCameraController* cam = CamController.Get())
        cam->LookAndFollow(worm->TRANS());
    WireControllers(true);
    // The spawner's radius is the camera's AIMFOV, or 0 without a camera;
    // PlayerWorm_EventOnScoreChange refreshes it later.
    const float radius = CamController ? CamController->AIMFOV : 0.0f;
    SceneSpawner::BeginPlay(worm->Move.Get(), radius, Env ? Env->Size : Engine::Vector2(0.0f));
    SceneSpawner::InitFollowerComp(worm->TRANS());
    InitNewTask(CompletedTasks);
    if (UIPlayground* ui = PlaygroundUI.Get())
        ui->Init();
    // The clock in Update counts from here on, so the player's wait at the move hint below counts
    // as match time.
    NState->bRunning = true;
    if (UILoaderBetween* curtain = CurtainOf(PlaygroundUI))
        curtain->Hide([] {}, false);
    SendLevelStartEvent_Analytics();
    InvulnerabilityAndMoveHint();
    // Raised last, so listeners find the goal, the screen and the running flag already set.
    EventOnMatchStarted.Raise(NState.get());
}

// Adds or removes the same handlers on each controller that still exists. A handler added in the
// first branch needs its removal in the second, because OnDestroy relies on this method to detach
// everything.
void Playground::WireControllers(bool bOn)
{
    if (!NState)
        return;
    for (const Engine::Ref<PawnController>& ref : NState->AllControllers)
    {
        PawnController* c = ref.Get();
        if (c == nullptr)
            continue;
        Pawn* worm = c->MyPawn.Get();
        // Station arrivals are listened to only on the player's worm, so a computer worm reaching
        // a station cannot win the match. Score changes come from every worm and are filtered in
        // the handler.
        const bool bPlayer = dynamic_cast<PlayerController*>(c) != nullptr;
        if (bOn)
        {
            c->EventOnWormDead.Add(this, &Playground::PController_EventOnWormDead);
            if (worm != nullptr)
            {
                worm->EventOnScoreChange.Add(this, &Playground::PlayerWorm_EventOnScoreChange);
                if (bPlayer)
                    worm->EventOnStation.Add(this, &Playground::PlayerWorm_EventOnStation);
            }
            c->bActive = true;
        }
        else
        {
            c->EventOnWormDead.Remove(this, &Playground::PController_EventOnWormDead);
            if (worm != nullptr)
            {
                worm->EventOnScoreChange.Remove(this, &Playground::PlayerWorm_EventOnScoreChange);
                if (bPlayer)
                    worm->EventOnStation.Remove(this, &Playground::PlayerWorm_EventOnStation);
            }
        }
    }
}

void Playground::Update()
{
    if (!NState)
        return;
    // Time stands still while bRunning is false, so the wait after a death and an open revive
    // offer use up neither the goal's time nor the time before advertisements are allowed.
    if (NState->bRunning)
        NState->ElapsedGameActiveTime += GetWorld().GetTime().deltaTime;
    // The goal is given the total match time, not a step; InitNewTask passes the same clock to
    // Restart as the goal's starting point.
    if (CurrentMainLevelTask && !CurrentMainLevelTask->IsDone() && !CurrentMainLevelTask->IsFailed())
        CurrentMainLevelTask->UpdateTime(NState->ElapsedGameActiveTime);
}

void Playground::OnDestroy()
{
    WireControllers(false);
    // The goal is shared and may be held elsewhere too, so the handler is taken off here instead
    // of relying on the goal's destruction.
    if (CurrentMainLevelTask)
        CurrentMainLevelTask->EventOnTaskComplete.Remove(this, &Playground::CurrentMainLevelTask_EventOnTaskComplete);
    AManager<Playground>::OnDestroy();
}

void Playground::ToggleMove(bool bOn)
{
    if (NState)
        NState->ToggleMove(bOn);
}

void Playground::InvulnerabilityAndMoveHint()
{
    Pawn* worm = PlayerWormOf(NState);
    if (worm == nullptr)
        return;
    worm->ApplyEffect("Invulnerability");
    // Holds the player through its own controller only, so the other worms are not stopped by this
    // call. PlayerOf needs no null check, as a worm was found through it above.
    PlayerOf(NState)->ToggleMove(false);
    if (UIPlayground* ui = PlaygroundUI.Get())
        ui->ShowMoveHint();
}

bool Playground::InterFreeTimeElapsed() const
{
    return NState && NState->ElapsedGameActiveTime >= InterFreeInitialTime;
}

void Playground::RestartLevel()
{
    // The function captures nothing and asks for the current world when it runs, since the curtain
    // may call it later.
    BehindCurtain(PlaygroundUI, [] {
        if (Engine::World* world = Engine::World::Current())
            world->GetScenes().Load(SceneName);
    });
}

void Playground::GoToLobby()
{
    BehindCurtain(PlaygroundUI, [] {
        Engine::World* world = Engine::World::Current();
        if (world == nullptr)
            return;
        if (NGame::Exist())
        {
            NGame::I()->LoadLobby();
            return;
        }
        // Without the root manager: the lobby, or the arena again where no lobby is registered.
        const bool bLobby = world->GetScenes().IsRegistered(Constants::Scenes::LOBBY);
        world->GetScenes().Load(bLobby ? Constants::Scenes::LOBBY : SceneName);
    });
}

std::shared_ptr<PawnSkin> Playground::GetCachedSkin(const std::string& UID)
{
    // The upper bound has to be exclusive: with 3 skins the call is Range(0, 3), while the valid
    // indices are 0 to 2. An empty cache gives null, so callers must be ready for it.
    auto random = [this]() -> std::shared_ptr<PawnSkin> {
        if (CachedSkins.empty())
            return nullptr;
        return CachedSkins[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(CachedSkins.size())))];
    };
    if (UID.empty())
        return random();
    // The player's skin is checked separately because TakePlayerSkin has removed it from the
    // cache; without this its identifier could fall through to a random skin.
    if (playerSkin && playerSkin->UID == UID)
        return playerSkin;
    // Searched from the back, so among entries with the same identifier the last one is returned,
    // whereas TakePlayerSkin takes the first.
    for (auto it = CachedSkins.rbegin(); it != CachedSkins.rend(); ++it)
        if (*it && (*it)->UID == UID)
            return *it;
    return random();
}

void Playground::TakePlayerSkin(const std::string& UID)
{
    for (auto it = CachedSkins.begin(); it != CachedSkins.end(); ++it)
        if (*it && (*it)->UID == UID)
        {
            // The pointer is copied before the erase, which invalidates the iterator; the loop
            // must therefore end right after it.
            playerSkin = *it;
            CachedSkins.erase(it);
            return;
        }
}

int Playground::GetCurrentLevelIndex() const
{
    if (NGame::Exist())
        return NGame::I()->CurrentLevelIndex;
    // An index that was never stored reads as 1, the same value a loss resets it to.
    return GetWorld().GetService<Engine::Prefs>().GetInt(Constants::SaveKeys::LevelIndexLocal, 1);
}

void Playground::SetNewCurrentLevelIndex(int NewIndex)
{
    if (NGame::Exist())
        NGame::I()->CurrentLevelIndex = NewIndex;
    else
        GetWorld().GetService<Engine::Prefs>().SetInt(Constants::SaveKeys::LevelIndexLocal, NewIndex);
}

void Playground::InitNewTask(int Coef)
{
    if (CurrentMainLevelTask)
        CurrentMainLevelTask->EventOnTaskComplete.Remove(this, &Playground::CurrentMainLevelTask_EventOnTaskComplete);
    // The goal being replaced may still be raising the event that led here: keep it alive until the
    // next replacement.
    PreviousTask = CurrentMainLevelTask;
    // The generator may return null. The goal is then empty, the methods that use it skip it, and
    // the screen is handed the null as well.
    CurrentMainLevelTask = Configs::GenerateLevelTask(Coef);
    if (CurrentMainLevelTask)
    {
        // The new goal starts from the current match time: one created at 40 seconds is restarted
        // with 40, so the time spent on earlier goals is not charged to it.
        CurrentMainLevelTask->Restart(NState ? NState->ElapsedGameActiveTime : 0.0f);
        CurrentMainLevelTask->EventOnTaskComplete.Add(this, &Playground::CurrentMainLevelTask_EventOnTaskComplete);
    }
    else
    {
        Engine::Log::Error("Unable to generate level task!", gameObject().Name());
    }
    if (UIPlayground* ui = PlaygroundUI.Get())
        ui->InitTasks(CurrentMainLevelTask);
}

void Playground::UpdateMainLevelTask(int DeltaScore)
{
    // A goal that is done or failed takes no more points, so score gained before its replacement
    // does not reach it.
    if (CurrentMainLevelTask && !CurrentMainLevelTask->IsDone() && !CurrentMainLevelTask->IsFailed())
        CurrentMainLevelTask->DeltaProgress(DeltaScore);
}

void Playground::CurrentMainLevelTask_EventOnTaskComplete(int /*PrevScore*/, int /*DeltaScore*/, int /*CurrentScore*/)
{
    if (!CurrentMainLevelTask)
        return;
    std::shared_ptr<Task> ended = CurrentMainLevelTask;
    // Unsubscribed before anything else, so this goal cannot bring the handler in a second time
    // while its result is being shown.
    ended->EventOnTaskComplete.Remove(this, &Playground::CurrentMainLevelTask_EventOnTaskComplete);
    // The event also comes for a goal whose time ran out, so IsDone decides which it was. With
    // CompletedTasks at 2, a reached goal is followed by one generated with 3, a failed goal by
    // another generated with 2.
    const bool bReached = ended->IsDone();
    if (bReached)
        ++CompletedTasks;
    EventOnGoalEnded.Raise(bReached);
    bool bShown = false;
    // The return value decides who goes on: after true the panel's close callback creates the next
    // goal, and after false, or without a screen, it is created at once below.
    if (UIPlayground* ui = PlaygroundUI.Get())
        bShown = ui->ShowTaskResult(ended, [self = Engine::Ref<Playground>(this)]() {
            if (Playground* game = self.Get())
                game->OnTaskCompletePanelClose();
        });
    if (bShown)
    {
        if (NState)
            NState->ToggleMove(false);
    }
    else
    {
        OnTaskCompletePanelClose();
    }
}

void Playground::OnTaskCompletePanelClose()
{
    InitNewTask(CompletedTasks);
    if (!NState)
        return;
    // The order matters: everyone is released first and the player is then held again until its
    // own input. The other way round, the general release would undo the player's hold.
    NState->ToggleMove(true);
    if (PlayerController* player = PlayerOf(NState))
    {
        player->ToggleMove(false);
        if (Engine::UI::Joystick* stick = player->JInput.Get())
            Engine::UI::EventSystem::Current().SetSelected(&stick->gameObject());
    }
}

void Playground::PlayerWorm_EventOnScoreChange(Pawn* Who, int /*Prev*/, int Current, int DeltaScore)
{
    // Every worm reports here, but only the one with ID 0 moves the camera, the spawner's radius
    // and the goal.
    if (Who == nullptr || Who->ID != 0)
        return;
    if (PlaygroundCameraController* cam = CamController.Get())
    {
        // Called before AIMFOV is read, so that a change it makes there reaches the spawner in the
        // same call. The camera works from the total score, the goal from the difference.
        cam->UpdateCameraFOV(Current);
        SceneSpawner::SetNewRadius(cam->AIMFOV);
    }
    UpdateMainLevelTask(DeltaScore);
}

void Playground::PController_EventOnWormDead(PawnController* WC)
{
    if (WC == nullptr)
        return;
    Pawn* worm = WC->MyPawn.Get();
    const bool bPlayer = dynamic_cast<PlayerController*>(WC) != nullptr;
    PlaygroundCameraController* cam = CamController.Get();
    // Only the effect, sound and haptics depend on the death being visible; food, scores and
    // respawn below happen wherever the worm died.
    if (worm != nullptr && cam != nullptr && cam->IsOnScreen(worm->POS()))
    {
        if (Corvant::TheObjectPool::Has("VFX_WormDestroy"))
            if (Engine::GameObject* vfx =
                    Corvant::TheObjectPool::Get("VFX_WormDestroy", worm->POS(), Engine::Quaternion(1, 0, 0, 0), true))
                if (const Engine::Transform* head = worm->TRANS())
                    vfx->transform().SetLocalScale(head->LocalScale());
        if (Corvant::Audio* audio = Corvant::Audio::I())
            audio->PlaySound("WormDestroyed", -1, Corvant::Audio::ESFXType::INGAME);
        if (!bPlayer)
            NGame::PlayHapticPositive();
    }
    if (worm != nullptr)
        SceneSpawner::SpawnFoodOnPoints(worm->GenerateFootprint());

    // The player ends with this value; for a computer worm it is replaced by the score drawn
    // below.
    int S = WC->CummulativeWormScore;
    // Every controller other than the player's is computer-driven.
    if (!bPlayer)
    {
        const PlaygroundConfigSO* config =
            Configs::Exist() && Configs::I()->PlayConfig ? Configs::I()->PlayConfig.get() : nullptr;
        // Without a configuration the chance is 30 and both ends of the range are 0.
        const int chance = config != nullptr ? config->NewAINearThePlayerScoreChance : 30;
        const Engine::Vector2 range = config != nullptr ? Engine::Vector2(config->NewAIRespawnScoreRange)
                                                        : Engine::Vector2(0.0f);
        if (Engine::Random::Range(0, 101) <= chance)
        {
            const PlayerController* player = PlayerOf(NState);
            const float P = player != nullptr ? static_cast<float>(player->CummulativeWormScore) : 0.0f;
            // The new score is drawn around the player's: at 200 the bounds are 180 and 220. With
            // no player, or a score of 0, both bounds are 0.
            const int a = static_cast<int>(std::nearbyint(P * 0.9f));
            const int b = static_cast<int>(std::nearbyint(P * 1.1f));
            S = Engine::Random::Range(a, b);
        }
        else
        {
            S = Engine::Random::Range(static_cast<int>(range.x), static_cast<int>(range.y));
        }
    }
    // The controller is ended before any revival. A computer worm is revived right after it, the
    // player only once a revive offer is accepted.
    WC->EndPlay(S);
    if (!bPlayer)
    {
        WC->Revive(Env ? Env->GetRespawnPoint() : Engine::Vector3(0.0f));
        EventOnWormRespawn.Raise(WC);
    }
    else
    {
        EndPlay(false);
    }
}

void Playground::PlayerWorm_EventOnStation(Pawn* Who)
{
    if (Who == nullptr)
        return;
    // A death ends the controller in PController_EventOnWormDead; a win has no death before it, so
    // the controller is ended here.
    if (PawnController* c = Who->CTR())
        c->EndPlay(0);
    EndPlay(true);
}

void Playground::EndPlay(bool bWin)
{
    // Lets one ending through at a time: the coroutine clears bRunning before its first wait, and
    // only an accepted revival sets it again.
    if (!NState || !NState->bRunning)
        return;
    StartCoroutine(PlayerGameOverCoroutine(bWin));
}

Engine::Coroutine Playground::PlayerGameOverCoroutine(bool bWin)
{
    NState->bRunning = false;
    if (bWin && Corvant::TheObjectPool::Has("WinVFX"))
        if (const Pawn* worm = PlayerWormOf(NState))
            Corvant::TheObjectPool::Get("WinVFX", worm->POS(), Engine::Quaternion(1, 0, 0, 0), true);
    co_await Engine::WaitForSeconds{1.0f};
    if (bWin)
    {
        SetGameOver(true);
        co_return;
    }
    // Set before the panel is shown, because the answer may come inside that call and
    // OnReviveResult ignores answers while the flag is false.
    bReviveOfferOpen = true;
    auto answer = [self = Engine::Ref<Playground>(this)](bool bSuccess) {
        if (Playground* game = self.Get())
            game->OnReviveResult(bSuccess);
    };
    // Without a screen nobody can accept, so the offer counts as refused and the loss goes on to
    // its results.
    if (UIPlayground* ui = PlaygroundUI.Get())
        ui->ShowRevivePanel(answer);
    else
        answer(false);
    // Held behind the offer, and behind the results of a loss when the offer was refused at once;
    // only a revival answered inside the call has set the match running again.
    if (NState && !NState->bRunning)
        NState->ToggleMove(false);
}

void Playground::OnReviveResult(bool bSuccess)
{
    if (!bReviveOfferOpen)
        return;
    // Cleared before the work below, so a second answer arriving during it is already ignored.
    bReviveOfferOpen = false;
    if (!bSuccess)
    {
        SetGameOver(false);
        return;
    }
    PlayerController* player = PlayerOf(NState);
    if (player == nullptr)
        return;
    player->Revive(Env ? Env->GetSpawnPoint() : Engine::Vector3(0.0f));
    // Must be set before this method returns: when the answer came inside ShowRevivePanel,
    // PlayerGameOverCoroutine reads the flag next and would otherwise hold the revived match.
    NState->bRunning = true;
    if (const Pawn* worm = player->MyPawn.Get())
        SceneSpawner::InitFollowerComp(worm->TRANS());
    SceneSpawner::SpawnRandomFood();
    // Lifts the hold set during the offer. The hint comes after it because it holds the player
    // again, and this release would cancel that.
    NState->ToggleMove(true);
    InvulnerabilityAndMoveHint();
    EventOnWormRespawn.Raise(player);
}

void Playground::SetGameOver(bool bWin)
{
    const PlayerController* player = PlayerOf(NState);
    const int score = player != nullptr ? player->CummulativeWormScore : 0;
    // Nothing sets bExitTaken back, so the results lead to one exit per arena: a second click
    // cannot update the statistics or advance the level again.
    auto exit = [self = Engine::Ref<Playground>(this), bWin](bool bReplayToSet) {
        Playground* game = self.Get();
        if (game == nullptr || game->bExitTaken)
            return;
        game->bExitTaken = true;
        if (bWin)
            game->NextLevelPlease(bReplayToSet);
        else
            game->OnGameOverClick(bReplayToSet);
    };
    // Without a screen the exit is taken at once, as a replay.
    if (UIPlayground* ui = PlaygroundUI.Get())
        ui->ShowGameOver(bWin, score, exit);
    else
        exit(true);
    ResetAllBoostsToOne();
}

void Playground::ResetAllBoostsToOne()
{
    // Straight into the stored items, without an event: the profile saves them with the match's
    // statistics on the way out.
    User* user = NGame::GetUser();
    if (user == nullptr || !user->Data || !user->Inv)
        return;
    if (Corvant::ItemStore::UIDMap* powerups = user->Inv->GetByType(Constants::Inv::Powerup))
        for (auto& [uid, item] : *powerups)
            item.Amount = 1;
}

void Playground::UpdateStats()
{
    const PlayerController* player = PlayerOf(NState);
    const int score = player != nullptr ? player->CummulativeWormScore : 0;
    // Whole seconds since the scene was loaded, so 95.8 is recorded as 95. Unlike
    // ElapsedGameActiveTime, this also covers the time when the match was not running.
    if (User* user = NGame::GetUser())
        user->GameOver_UpdateStats(score, static_cast<int>(std::floor(Engine::Time::TimeSinceLevelLoad())));
}

void Playground::OnGameOverClick(bool bReplayToSet)
{
    // Sent before UpdateStats, so the total it carries is read before this match is recorded.
    SendLevelEndEvent_Analytics();
    SetNewCurrentLevelIndex(1);
    // Kept in a member because leaving may have to wait for the advertisement's callback, and
    // LeavePlayground reads it then.
    bReplay = bReplayToSet;
    if (!NGame::Exist())
    {
        RestartLevel();
        return;
    }
    UpdateStats();
    // With the default of 25, a match that ran 24.9 seconds leaves without an advertisement, and
    // one that ran 25 asks for it.
    if (NState && NState->ElapsedGameActiveTime >= InterFreeInitialTime)
    {
        const bool bShown = NGame::ShowAD(Ostrel::AdsManager::EAdType::INTER, &gameObject(),
                                        [self = Engine::Ref<Playground>(this)](bool bResult) {
                                            if (Playground* game = self.Get())
                                                game->OnADInterResult(bResult);
                                        },
                                        "inter_game_over");
        // When the advertisement is shown, its callback does the leaving; leaving here as well
        // would load a scene behind it.
        if (bShown)
            return;
    }
    LeavePlayground();
}

// Leaves whatever the result, so a failed advertisement does not keep the player in the arena.
void Playground::OnADInterResult(bool /*bResult*/) { LeavePlayground(); }

void Playground::LeavePlayground()
{
    if (bReplay)
        RestartLevel();
    else
        GoToLobby();
}

void Playground::NextLevelPlease(bool bReplayToSet)
{
    bReplay = bReplayToSet;
    if (NGame::Exist())
    {
        UpdateStats();
        // A finished arena has nothing left to play: leave it as the player chose.
        LeavePlayground();
        return;
    }
    // A stored index comes from outside and may already be the largest there is.
    const int current = GetCurrentLevelIndex();
    // Level 4 becomes 5, while the largest int stays as it is, because adding 1 to it would be
    // undefined signed overflow. On this path the arena is reloaded whatever bReplay says.
    SetNewCurrentLevelIndex(current < std::numeric_limits<int>::max() ? current + 1 : current);
    RestartLevel();
}

void Playground::SendLevelStartEvent_Analytics()
{
    // Both managers are needed: NGame supplies the total, the analytics manager takes the event.
    if (NGame::Exist() && HalvaneAnalytics::AnalyticsManager::Exist())
        HalvaneAnalytics::AnalyticsManager::CustomEvent(
            "level_start", {{"total", NGame::GetStat(Constants::UserStatsUIDs::Games)}}, false);
}

void Playground::SendLevelEndEvent_Analytics()
{
    if (NGame::Exist() && HalvaneAnalytics::AnalyticsManager::Exist())
        HalvaneAnalytics::AnalyticsManager::CustomEvent(
            "level_end", {{"total", NGame::GetStat(Constants::UserStatsUIDs::Games)}}, false);
}

} // namespace Nemora
