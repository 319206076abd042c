/*
 * Shows one goal at a time and pays out its reward. InitWith drops the previous goal's handlers,
 * resets labels, marks and fills, subscribes to the new goal and starts the countdown. Progress
 * raises redraw the fills and punch the icon, while a completion raise for the bound goal ends in
 * SetTaskEnded, which unsubscribes and shows a mark. Task is the state they share: the countdown
 * loops while it is set, and both handlers compare it with the goal they were registered for.
 */
#include "game/UI/Playground/UITasks.h"

#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/Utils/TimerFormat.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/General/Task.h"
#include "game/General/User.h"

namespace Nemora
{

namespace
{
void Show(const Engine::Ref<Engine::GameObject>& Object, bool bOn)
{
    if (Engine::GameObject* go = Object.Get())
        go->SetActive(bOn);
}

template <class T> void ShowOf(const Engine::Ref<T>& Widget, bool bOn)
{
    if (T* w = Widget.Get())
        w->gameObject().SetActive(bOn);
}
} // namespace

std::string UITasks::FormatPoints(const std::string& Format, int Value)
{
    const std::string token = "{0}";
    std::string out;
    std::size_t from = 0;
    // For "Get {0}!" and 50 the token is found at 4, "Get " and "50" are appended, from becomes 7
    // and the tail "!" follows after the loop. The search goes on in Format rather than in the
    // output, so inserted text is not scanned again.
    for (std::size_t at = Format.find(token); at != std::string::npos; at = Format.find(token, from))
    {
        out.append(Format, from, at - from);
        out += std::to_string(Value);
        from = at + token.size();
    }
    out.append(Format, from, std::string::npos);
    return out;
}

void UITasks::InitWith(std::shared_ptr<Nemora::Task> NewTask)
{
    // The tokens belong to the goal still held in Task, so its handlers have to be removed before
    // Task is replaced.
    if (Task)
        Subscribe(false);
    if (!NewTask)
    {
        gameObject().SetActive(false);
        return;
    }
    // A widget hidden for a goal that could not be made shows again for the next one.
    gameObject().SetActive(true);
    const int target = NewTask->Progress ? NewTask->Progress->MaxAmount : 0;
    if (Engine::UI::Label* title = Title.Get())
        title->SetText(FormatPoints(Corvant::Locale::GetText(TitleSID), target));
    Show(SuccessMark, false);
    Show(FailMark, false);
    ShowOf(Title, true);
    ShowOf(TimerText, true);
    // Everything below reads Task, so it is set first.
    Task = std::move(NewTask);
    LoadRewardSprite();
    // The fills start empty, and for a goal with Progress the title is rewritten here as "Amount /
    // MaxAmount".
    UpdateProgress(0.0f);
    Subscribe(true);
    // A countdown left running would pick up the new Task and write the timer alongside the new
    // one.
    StopRoutines();
    CountdownHandle = StartCoroutine(CountdownCoroutine());
}

void UITasks::Subscribe(bool bOn)
{
    if (!Task)
        return;
    if (!bOn)
    {
        Task->EventOnTaskProgress.Remove(ProgressToken);
        Task->EventOnTaskComplete.Remove(CompleteToken);
        return;
    }
    // Each handler knows the goal it listens to, so a raise that outlives the binding is told apart.
    const std::weak_ptr<Nemora::Task> goal = Task;
    const Engine::Ref<UITasks> self(this);
    // The captured goal pointer is weak because the goal's own events store these handlers: a
    // shared one would keep the goal alive for as long as they stay registered.
    ProgressToken = Task->EventOnTaskProgress.Add(
        [self, goal](int, int, int)
        {
            if (UITasks* widget = self.Get())
                widget->Task_EventOnTaskProgress(goal.lock().get());
        });
    CompleteToken = Task->EventOnTaskComplete.Add(
        [self, goal](int, int, int)
        {
            if (UITasks* widget = self.Get())
                widget->Task_EventOnTaskComplete(goal.lock());
        });
}

void UITasks::LoadRewardSprite()
{
    if (!Task || !Task->Reward || Task->Reward->Type != Constants::Inv::Powerup || !Task->Reward->UID)
        return;
    const std::optional<std::string> impl = Constants::GetBoostImplUID(*Task->Reward->UID);
    if (!impl)
        return;
    StartCoroutine(LoadRewardSpriteCoroutine("Assets/Nemora/Art/Playground/Boosts/T_" + *impl + ".png"));
}

// Address is taken by value so that the string lives in the coroutine's frame across the wait; the
// caller passes a temporary.
Engine::Coroutine UITasks::LoadRewardSpriteCoroutine(std::string Address)
{
    std::shared_ptr<Engine::Sprite> sprite =
        co_await GetWorld().GetService<Engine::Assets>().LoadAsync<Engine::Sprite>(Address);
    if (!sprite)
        co_return;
    if (Engine::UI::Image* image = RewardProgressImage.Get())
        image->SetSprite(sprite);
    if (Engine::UI::Image* image = RewardImageBGImage.Get())
        image->SetSprite(sprite);
}

void UITasks::UpdateProgress(float Progress)
{
    if (Task && Task->Progress)
        if (Engine::UI::Label* title = Title.Get())
            title->SetText(std::to_string(Task->Progress->Amount) + " / " +
                           std::to_string(Task->Progress->MaxAmount));
    for (const Engine::Ref<Engine::UI::Image>& ref : {RewardProgressImage, ProgressSliderImage})
        if (Engine::UI::Image* image = ref.Get())
            image->SetFillAmount(Progress);
}

void UITasks::Task_EventOnTaskProgress(const Nemora::Task* From)
{
    if (!Task || From != Task.get() || !Task->Progress)
        return;
    const float max = static_cast<float>(Task->Progress->MaxAmount);
    // 30 of 120 points fill 0.25; a target of 0 counts as full, which also avoids dividing by
    // zero.
    UpdateProgress(max > 0.0f ? static_cast<float>(Task->Progress->Amount) / max : 1.0f);
    Engine::UI::Image* icon = RewardImageBGImage.Get();
    if (bPunchPlaying || icon == nullptr)
        return;
    bPunchPlaying = true;
    Engine::Transform& t = icon->transform();
    Engine::Tweens::Kill(t);
    Engine::Tweens::PunchScale(t, PunchScaleFX, PunchScaleDuration, 1, 1.0f)
        .OnComplete(
            [self = Engine::Ref<UITasks>(this), image = Engine::Ref<Engine::UI::Image>(icon)]
            {
                // The icon and the widget are looked up again because either may be gone when the
                // tween ends. The scale is put back to exactly 1 before the next punch is allowed.
                if (Engine::UI::Image* i = image.Get())
                    i->transform().SetLocalScale(Engine::Vector3(1.0f));
                if (UITasks* widget = self.Get())
                    widget->bPunchPlaying = false;
            });
}

void UITasks::Task_EventOnTaskComplete(const std::shared_ptr<Nemora::Task>& From)
{
    if (!From)
        return;
    if (From != Task)
    {
        // The next goal was bound inside this raise: the ended one still earns its reward.
        if (From->IsDone())
            GrantReward(*From);
        return;
    }
    // Written before SetTaskEnded, which may clear Task and with it the amounts for the title.
    // From keeps the goal alive for the rest of this call.
    UpdateProgress(1.0f);
    SetTaskEnded(Task->IsDone());
    ShowOf(TimerText, false);
    StopRoutines();
}

void UITasks::SetTaskEnded(bool bComplete)
{
    // Unsubscribing needs Task, so it comes before the reset below.
    Subscribe(false);
    StopRoutines();
    if (bComplete && Task && NGame::Exist())
    {
        GrantReward(*Task);
        // With Task cleared, a second call finds nothing to grant, and the countdown loop has no
        // goal left.
        Task.reset();
    }
    Show(SuccessMark, bComplete);
    Show(FailMark, !bComplete);
    ShowOf(Title, false);
}

void UITasks::GrantReward(const Nemora::Task& Reached)
{
    User* user = NGame::GetUser();
    if (Reached.Reward && user != nullptr && user->Inv)
        user->Inv->Add(*Reached.Reward, true);
}

void UITasks::OnGameOver()
{
    StopRoutines();
    gameObject().SetActive(false);
}

void UITasks::StopRoutines()
{
    CountdownHandle.Stop();
}

Engine::Coroutine UITasks::CountdownCoroutine()
{
    while (Task)
    {
        // The text is written before the wait, so the time shows at once. A goal without Time
        // keeps the loop ticking but leaves the label alone.
        if (Task->Time)
            if (Engine::UI::Label* timer = TimerText.Get())
                timer->SetText(Corvant::TimerFormat::ShortTime_ZeroesFree(
                    static_cast<double>(Task->Time->MaxAmount - Task->Time->Amount)));
        co_await Engine::WaitForSeconds{1.0f};
    }
}

void UITasks::OnDestroy()
{
    if (Task)
        Subscribe(false);
}

} // namespace Nemora
