#pragma once
// The arena's game mode (one per arena scene, not kept across scenes): makes sure the configuration
// holder exists, lets the set-up build the match, then runs it: wires every worm and controller,
// keeps the match clock, runs the chain of points goals with their pauses, handles every death
// (food along the body; a computer worm gets a new score and respawns in the same call; the player
// gets the revive offer and the results), takes the player's arrival at the station as a win, and
// leaves the arena for a replay or the lobby.
// Contract: the death, station and score handlers run synchronously inside the worm's trigger
// contact. A set-up without controllers, without the player's controller or without the player's
// worm is logged and the match does not start. Each revive offer takes one answer; later answers
// are ignored. Without the root game manager the level index lives in the preferences store and no
// analytics, statistics or advertisements are used.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/AManager.h"

namespace Nemora
{

class PlaygroundEnvironment;
class PlaygroundInitialize;
class PlaygroundCameraController;
class PlaygroundState;
class UIPlayground;
class PawnController;
class Pawn;
class Task;
struct PawnSkin;

class Playground : public Corvant::AManager<Playground>
{
public:
    static constexpr const char* ConfigsAddress = "Assets/Nemora/Prefabs/Configs.prefab";
    static constexpr const char* SceneName = "Playground";

    float InterFreeInitialTime = 25.0f;
    Engine::Ref<PlaygroundEnvironment> Env;
    Engine::Ref<UIPlayground> PlaygroundUI;
    std::shared_ptr<PlaygroundState> NState;
    Engine::Ref<PlaygroundInitialize> NInit;
    Engine::Ref<PlaygroundCameraController> CamController;
    std::vector<std::shared_ptr<PawnSkin>> CachedSkins;
    std::shared_ptr<PawnSkin> playerSkin;
    std::shared_ptr<Task> CurrentMainLevelTask;
    int CompletedTasks = 0;
    bool bReplay = false;

    // Raised after the match started running (the state is set and every worm wired).
    Engine::Event<PlaygroundState*> EventOnMatchStarted;
    // A worm came back: a computer worm at its respawn point, or the player after a revive.
    Engine::Event<PawnController*> EventOnWormRespawn;
    // A points goal ended: true when its points were reached, false when its time ran out.
    Engine::Event<bool> EventOnGoalEnded;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BeginPlay();
    void ToggleMove(bool bOn);
    void InvulnerabilityAndMoveHint();
    bool InterFreeTimeElapsed() const;
    void RestartLevel();
    void GoToLobby();
    std::shared_ptr<PawnSkin> GetCachedSkin(const std::string& UID);
    // The first cached skin of that identifier leaves the cache and becomes the player's, so no
    // computer worm wears it; nothing when none is cached.
    void TakePlayerSkin(const std::string& UID);
    void EndPlay(bool bWin);
    int GetCurrentLevelIndex() const;
    void SetNewCurrentLevelIndex(int NewIndex);
    // True between a revive offer and its first answer.
    bool IsReviveOfferOpen() const { return bReviveOfferOpen; }

private:
    void NInit_EventOnInitResult(std::shared_ptr<PlaygroundState> State);
    void PController_EventOnWormDead(PawnController* WC);
    void PlayerWorm_EventOnScoreChange(Pawn* Who, int Prev, int Current, int DeltaScore);
    void PlayerWorm_EventOnStation(Pawn* Who);
    void CurrentMainLevelTask_EventOnTaskComplete(int PrevScore, int DeltaScore, int CurrentScore);
    void OnTaskCompletePanelClose();
    void OnReviveResult(bool bSuccess);
    void OnGameOverClick(bool bReplayToSet);
    void NextLevelPlease(bool bReplayToSet);
    void OnADInterResult(bool bResult);
    void InitNewTask(int Coef);
    void UpdateMainLevelTask(int DeltaScore);
    void SetGameOver(bool bWin);
    void LeavePlayground();
    void SendLevelStartEvent_Analytics();
    void SendLevelEndEvent_Analytics();
    void WireControllers(bool bOn);
    void UpdateStats();
    void ResetAllBoostsToOne();
    Engine::Coroutine SceneStart();
    Engine::Coroutine CheckConfigCoroutine();
    Engine::Coroutine PlayerGameOverCoroutine(bool bWin);

    std::shared_ptr<Task> PreviousTask;
    bool bReviveOfferOpen = false;
    bool bExitTaken = false;
};

} // namespace Nemora
