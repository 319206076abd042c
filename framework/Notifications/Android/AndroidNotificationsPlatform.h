#pragma once
// The notification platform over the phone's local-notification package (the world's
// ILocalNotifications). It listens to the package's "received" event from creation until
// Dispose. Scheduling throws std::invalid_argument ("gameNotification") for none and
// std::logic_error for a notification of another kind.
#include <string>

#include "engine/Core/Event.h"
#include "engine/Platform/ILocalNotifications.h"
#include "framework/Notifications/IGameNotificationsPlatform.h"

namespace Engine
{
class World;
}

namespace Corvant::Notifications::Android
{

class AndroidNotificationsPlatform : public IGameNotificationsPlatform
{
  public:
    explicit AndroidNotificationsPlatform(Engine::World& World);
    ~AndroidNotificationsPlatform() override;

    std::string DefaultChannelId;

    std::shared_ptr<IGameNotification> CreateNotification() override;
    void ScheduleNotification(const std::shared_ptr<IGameNotification>& Notification) override;
    void CancelNotification(int Id) override;
    void DismissNotification(int Id) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    void OnForeground() override {}
    void OnBackground() override {}
    void Dispose() override;
    Engine::ILocalNotifications& Package() const;

  private:
    void OnLocalNotificationReceived(const Engine::ILocalNotifications::IntentData& Data);
    Engine::World* world_;
    Engine::HandlerToken token_;
};

} // namespace Corvant::Notifications::Android
