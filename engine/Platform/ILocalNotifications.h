#pragma once
// The phone's local-notification package as the notification layer uses it: channels, sending a
// notification (with an explicit identifier, which replaces a scheduled one of the same
// identifier, or with one the package chooses), cancelling scheduled or displayed ones, and the
// event that a notification was received while the application runs. A world service:
// GetService<ILocalNotifications>() makes the local stand-in (LocalNotifications) unless another
// was installed.
#include <memory>
#include <string>

#include "engine/Core/Event.h"
#include "engine/Platform/LocalNotification.h"
#include "engine/Platform/NotificationChannel.h"

namespace Engine
{

class World;

class ILocalNotifications
{
public:
    struct IntentData
    {
        int Id = 0;
        std::string Channel;
        LocalNotification Notification;
    };

    virtual ~ILocalNotifications() = default;
    static std::shared_ptr<ILocalNotifications> MakeService();
    virtual void Attach(World& /*World*/) {}

    virtual void RegisterNotificationChannel(const NotificationChannel& Channel) = 0;
    // Answers the identifier the package chose.
    virtual int SendNotification(const LocalNotification& Notification, const std::string& Channel) = 0;
    virtual void SendNotificationWithExplicitID(const LocalNotification& Notification, const std::string& Channel,
                                                int Id) = 0;
    virtual void CancelScheduledNotification(int Id) = 0;
    virtual void CancelDisplayedNotification(int Id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;

    Event<const IntentData&> OnNotificationReceived;
};

} // namespace Engine
