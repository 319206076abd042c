/*
 * Lets the manager fill in a notification's content, identifier and delivery time without knowing
 * the platform's class. The platform creates the object, the manager sets its values, and the same
 * object goes back to the platform to be scheduled.
 */
#pragma once
// One local notification as the notification manager sees it, whatever the platform under it.
#include <optional>
#include <string>

#include "engine/Core/Clock.h"

namespace Corvant::Notifications
{

class IGameNotification
{
  public:
    virtual ~IGameNotification() = default;
    // Empty means that no identifier has been given. Zero is a value like any other, so test for
    // presence, not for a non-zero number.
    virtual std::optional<int> Id() const = 0;
    virtual void SetId(std::optional<int> Value) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& Value) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(const std::string& Value) = 0;
    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(const std::optional<std::string>& Value) = 0;
    virtual std::string Group() const = 0;
    virtual void SetGroup(const std::string& Value) = 0;
    virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> Value) = 0;
    // Local wall time.
    virtual std::optional<Engine::Clock::TimePoint> DeliveryTime() const = 0;
    // A time from the manager already includes the UTC offset, so it must not be shifted to local
    // time again.
    virtual void SetDeliveryTime(std::optional<Engine::Clock::TimePoint> Value) = 0;
    virtual bool Scheduled() const = 0;
    virtual std::string SmallIcon() const = 0;
    virtual void SetSmallIcon(const std::string& Value) = 0;
    virtual std::string LargeIcon() const = 0;
    virtual void SetLargeIcon(const std::string& Value) = 0;
};

} // namespace Corvant::Notifications
