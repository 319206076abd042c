/*
 * Maps the package's plain fields to optional values: a badge of -1, or a delivery time never set,
 * reads as none.
 */
#include "framework/Notifications/Android/AndroidGameNotification.h"

#include <stdexcept>

namespace Corvant::Notifications::Android
{

// A delivered notification counts as having a delivery time, but scheduled_ stays false.
AndroidGameNotification::AndroidGameNotification(Engine::LocalNotification Notification, int Id, std::string Channel)
    : DeliveredChannel(std::move(Channel)), notification_(std::move(Notification)), id_(Id), bHasDeliveryTime_(true)
{
}

std::optional<int> AndroidGameNotification::BadgeNumber() const
{
    if (notification_.Number == -1)
        return std::nullopt;
    return notification_.Number;
}

std::optional<Engine::Clock::TimePoint> AndroidGameNotification::DeliveryTime() const
{
    if (!bHasDeliveryTime_)
        return std::nullopt;
    return notification_.FireTime;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<Engine::Clock::TimePoint> Value)
{
    // Thrown before anything is written, so a refused call keeps the earlier time.
    if (!Value)
        throw std::invalid_argument("value");
    notification_.FireTime = *Value;
    bHasDeliveryTime_ = true;
}

} // namespace Corvant::Notifications::Android
