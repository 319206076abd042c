#pragma once
// The local-notification manager: owns the channel, the ten reminder texts (title and body of the
// next-day, day-2, day-3, day-7 and 8-hour reminders) and the schedule. When the application goes
// to the background it schedules the reminders (the day ones at the player's most visited hour of
// local time, 11 when none is recorded; the last 8 hours from now); when it comes back it records
// the visit and cancels them (5, 1, 2, 3, 4). Initialize once; the other operations before it, and
// a second Initialize, throw std::logic_error (the only errors the wrappers throw; a missing or
// foreign notification given to the platform throws there). Texts are filled and unescaped
// without ever throwing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Clock.h"
#include "engine/Core/Component.h"
#include "framework/Notifications/IGameNotificationsPlatform.h"

namespace Corvant::Notifications
{

class GameNotificationsManager : public Engine::Component
{
  public:
    enum class NotificationType
    {
        DAY_NEXT = 1,
        DAY_2 = 2,
        DAY_3 = 3,
        DAY_7 = 4,
        HOURS = 5
    };

    IGameNotificationsPlatform* Platform() const { return platform_.get(); }
    bool Initialized() const { return initialized_; }
    bool inForeground = true;
    std::vector<std::string> NotificationTexts;

    void Initialize(const std::string& ChannelId, std::vector<std::string> Texts);
    // The ten texts looked up in the language files; an empty channel becomes the application's
    // identifier.
    void Initialize(const std::string& ChannelId);

    std::shared_ptr<IGameNotification> CreateNotification();
    std::optional<int> ScheduleNotification(const std::shared_ptr<IGameNotification>& Notification);
    void CancelNotification(int Id);
    void CancelAllNotifications();
    void DismissNotification(int Id);
    void DismissAllNotifications();
    void ScheduleAllNotifications();
    void CreateAndSchedule(int Id, const std::string& Title, const std::string& Body,
                           Engine::Clock::TimePoint DeliveryLocal);

    // The identifier of a notification given none: a stable hash of the local time's
    // "yyMMddHHmmssffffff" text, kept non-negative.
    static int FallbackId(const std::string& LocalStamp);

    void OnApplicationPause(bool bPaused) override;
    void OnDestroy() override;
    virtual void OnForegrounding();
    virtual void OnBackgrounding();

  protected:
    // The current local wall time of the world's clock.
    Engine::Clock::TimePoint LocalNow() const;

  private:
    void RequireInitialized() const;
    std::unique_ptr<IGameNotificationsPlatform> platform_;
    bool initialized_ = false;
};

} // namespace Corvant::Notifications
