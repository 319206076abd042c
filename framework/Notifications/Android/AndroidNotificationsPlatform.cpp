/*
 * Turns the manager's calls into calls on the local-notification package and wraps what the
 * package reports as AndroidGameNotification objects. The constructor subscribes to the package's
 * received event with a handler that captures this, so the subscription must end before the object
 * does; the destructor sees to that through Dispose.
 */
#include "framework/Notifications/Android/AndroidNotificationsPlatform.h"

#include <stdexcept>

#include "engine/Core/World.h"
#include "framework/Notifications/Android/AndroidGameNotification.h"

namespace Corvant::Notifications::Android
{

AndroidNotificationsPlatform::AndroidNotificationsPlatform(Engine::World& World) : world_(&World)
{
    token_ = Package().OnNotificationReceived.Add(
        [this](const Engine::ILocalNotifications::IntentData& data) { OnLocalNotificationReceived(data); });
}

AndroidNotificationsPlatform::~AndroidNotificationsPlatform() { Dispose(); }

Engine::ILocalNotifications& AndroidNotificationsPlatform::Package() const
{
    return world_->GetService<Engine::ILocalNotifications>();
}

void AndroidNotificationsPlatform::Dispose()
{
    if (!token_)
        return;
    // world_ is a raw pointer, so it is used only while it is still the current world; otherwise
    // only the token is dropped.
    if (Engine::World::Current() == world_)
        if (auto* package = world_->FindService<Engine::ILocalNotifications>())
            package->OnNotificationReceived.Remove(token_);
    // An empty token makes a second Dispose return at once, as when the destructor follows an
    // explicit call.
    token_ = {};
}

std::shared_ptr<IGameNotification> AndroidNotificationsPlatform::CreateNotification()
{
    auto notification = std::make_shared<AndroidGameNotification>();
    // The channel is copied at creation, so a later change of DefaultChannelId affects new
    // notifications only.
    notification->DeliveredChannel = DefaultChannelId;
    return notification;
}

void AndroidNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& Notification)
{
    if (!Notification)
        throw std::invalid_argument("gameNotification");
    auto* android = dynamic_cast<AndroidGameNotification*>(Notification.get());
    if (android == nullptr)
        throw std::logic_error("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
    // A preset identifier is sent as it is; otherwise the one the package returns is stored, so
    // that the caller can cancel by it.
    if (const std::optional<int> id = android->Id())
        Package().SendNotificationWithExplicitID(android->InternalNotification(), android->DeliveredChannel, *id);
    else
        android->SetId(Package().SendNotification(android->InternalNotification(), android->DeliveredChannel));
    android->MarkScheduled();
}

void AndroidNotificationsPlatform::CancelNotification(int Id) { Package().CancelScheduledNotification(Id); }

void AndroidNotificationsPlatform::DismissNotification(int Id) { Package().CancelDisplayedNotification(Id); }

void AndroidNotificationsPlatform::CancelAllScheduledNotifications() { Package().CancelAllScheduledNotifications(); }

void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() { Package().CancelAllDisplayedNotifications(); }

void AndroidNotificationsPlatform::OnLocalNotificationReceived(const Engine::ILocalNotifications::IntentData& Data)
{
    // With no subscribers the wrapper object is not built at all.
    if (NotificationReceived.Empty())
        return;
    NotificationReceived.Raise(std::make_shared<AndroidGameNotification>(Data.Notification, Data.Id, Data.Channel));
}

} // namespace Corvant::Notifications::Android
