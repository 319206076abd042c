/*
 * Adapts one Engine::LocalNotification to IGameNotification, with most accessors reading and
 * writing its fields directly. The identifier, the scheduled mark and whether a delivery time was
 * set are kept beside it, so they do not travel with InternalNotification.
 */
#pragma once
// A notification of the phone's local-notification package (the world's ILocalNotifications) as a
// game notification. Setting its delivery time to none throws std::invalid_argument ("value"); its
// subtitle is always none; a badge number of none is the package's -1, both ways.
#include <chrono>

#include "engine/Platform/LocalNotification.h"
#include "framework/Notifications/IGameNotification.h"

namespace Corvant::Notifications::Android
{

class AndroidGameNotification : public IGameNotification
{
  public:
    // Starts without an identifier or delivery time and not scheduled.
    AndroidGameNotification() = default;
    // Wraps a delivered notification.
    AndroidGameNotification(Engine::LocalNotification Notification, int Id, std::string Channel);

    std::optional<int> Id() const override { return id_; }
    void SetId(std::optional<int> Value) override { id_ = Value; }
    std::string Title() const override { return notification_.Title; }
    void SetTitle(const std::string& Value) override { notification_.Title = Value; }
    std::string Body() const override { return notification_.Text; }
    void SetBody(const std::string& Value) override { notification_.Text = Value; }
    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    // The value is dropped, so a subtitle set here cannot be read back.
    void SetSubtitle(const std::optional<std::string>& /*Value*/) override {}
    std::string Group() const override { return notification_.Group; }
    void SetGroup(const std::string& Value) override { notification_.Group = Value; }
    std::optional<int> BadgeNumber() const override;
    // Because -1 stands for none, setting a badge of -1 also reads back as none.
    void SetBadgeNumber(std::optional<int> Value) override { notification_.Number = Value.value_or(-1); }
    std::optional<Engine::Clock::TimePoint> DeliveryTime() const override;
    void SetDeliveryTime(std::optional<Engine::Clock::TimePoint> Value) override;
    bool Scheduled() const override { return scheduled_; }
    std::string SmallIcon() const override { return notification_.SmallIcon; }
    void SetSmallIcon(const std::string& Value) override { notification_.SmallIcon = Value; }
    std::string LargeIcon() const override { return notification_.LargeIcon; }
    void SetLargeIcon(const std::string& Value) override { notification_.LargeIcon = Value; }

    // Colour and repeat interval are not overrides, so callers need this concrete type to reach
    // them.
    std::optional<Engine::Color> Color() const { return notification_.Tint; }
    void SetColor(std::optional<Engine::Color> Value) { notification_.Tint = Value; }
    std::optional<std::chrono::seconds> RepeatInterval() const { return notification_.RepeatInterval; }
    void SetRepeatInterval(std::optional<std::chrono::seconds> Value) { notification_.RepeatInterval = Value; }

    // Filled by the wrapping constructor and empty otherwise; SetGroup does not change it.
    std::string DeliveredChannel;
    // A reference to the live member: later setter calls show through it, and it must not outlive
    // this object.
    const Engine::LocalNotification& InternalNotification() const { return notification_; }
    // One-way, as nothing in this class clears the mark again.
    void MarkScheduled() { scheduled_ = true; }

  private:
    Engine::LocalNotification notification_;
    std::optional<int> id_;
    bool scheduled_ = false;
    // Tells a FireTime that was really set from one left at its initial value, which the time
    // alone could not show.
    bool bHasDeliveryTime_ = false;
};

} // namespace Corvant::Notifications::Android
