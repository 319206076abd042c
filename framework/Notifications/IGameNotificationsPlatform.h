#pragma once
// The platform layer under the notification manager: makes notifications, schedules and cancels
// them, and reports one received while the application runs.
#include <memory>

#include "engine/Core/Event.h"
#include "framework/Notifications/IGameNotification.h"

namespace Corvant::Notifications
{

class IGameNotificationsPlatform
{
  public:
    virtual ~IGameNotificationsPlatform() = default;
    Engine::Event<const std::shared_ptr<IGameNotification>&> NotificationReceived;
    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(const std::shared_ptr<IGameNotification>& Notification) = 0;
    virtual void CancelNotification(int Id) = 0;
    virtual void DismissNotification(int Id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    // Let go of the package's events; nothing more is reported afterwards.
    virtual void Dispose() {}
};

} // namespace Corvant::Notifications
