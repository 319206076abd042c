#pragma once
// The points-goal widget: the bound goal's points as "current / target" with two fills, the reward
// icon (punched on each gain, one punch at a time), a countdown of the remaining whole seconds
// refreshed at once and then every 1 s of scaled time, and a success or failure mark when the goal
// ends. A reached goal's reward is granted here, once, to the player's inventory (only with a root
// game manager), after which the goal is unbound; a failed goal stays bound but unsubscribed until
// the next one. InitWith(none) hides the widget.
// The match mode subscribes to a goal's completion before the widget does, so its handler runs
// first; when that handler binds the next goal at once (no goal panel to wait for), the ended
// goal's completion still grants its reward but leaves the newly bound goal's display alone.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class Task;

class UITasks : public Engine::Component
{
  public:
    static constexpr const char* TitleSID = "SID_COLLECT_POINTS_IN_TIME";

    Engine::Ref<Engine::UI::Label> Title;
    Engine::Ref<Engine::UI::Label> TimerText;
    Engine::Ref<Engine::UI::Image> RewardImageBGImage;
    Engine::Ref<Engine::UI::Image> RewardProgressImage;
    Engine::Ref<Engine::UI::Image> ProgressSliderImage;
    Engine::Ref<Engine::GameObject> SuccessMark;
    Engine::Ref<Engine::GameObject> FailMark;
    Engine::Vector3 PunchScaleFX{0.3f, 0.3f, 0.3f};
    float PunchScaleDuration = 0.3f;
    bool bPunchPlaying = false;
    int SecondsLeft = 0; // not used
    std::shared_ptr<Nemora::Task> Task;
    int Score = 0; // not used

    void InitWith(std::shared_ptr<Nemora::Task> NewTask);
    void SetTaskEnded(bool bComplete);
    // Stops the widget's routines and hides it.
    void OnGameOver();
    void OnDestroy() override;

    // "{0}" in Format replaced by Value; a text without it, or with stray braces, is kept as it is.
    static std::string FormatPoints(const std::string& Format, int Value);

  private:
    void UpdateProgress(float Progress);
    void LoadRewardSprite();
    void Subscribe(bool bOn);
    void StopRoutines();
    void Task_EventOnTaskProgress(const Nemora::Task* From);
    void Task_EventOnTaskComplete(const std::shared_ptr<Nemora::Task>& From);
    void GrantReward(const Nemora::Task& Reached);
    Engine::Coroutine CountdownCoroutine();
    Engine::Coroutine LoadRewardSpriteCoroutine(std::string Address);
    Engine::RoutineHandle CountdownHandle;
    Engine::HandlerToken ProgressToken;
    Engine::HandlerToken CompleteToken;
};

} // namespace Nemora
