#pragma once
// The local stand-in of the phone's local notifications. Channels and scheduled reminders are kept
// in "notifications.json" in the world's data directory (rewritten on every change; none for a
// store in memory) and each reminder is printed on the log when it is scheduled, so a person sees
// what would fire and when. Every call is recorded (Calls()). Due reminders (their local fire time
// reached on the world's clock) move to the displayed ones in the frame's input step, or when a
// test calls DeliverDue; one delivered while the application runs (not paused) raises
// OnNotificationReceived.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Platform/ILocalNotifications.h"

namespace Engine
{

class LocalNotifications : public ILocalNotifications
{
public:
    static constexpr const char* FileName = "notifications.json";
    struct Entry
    {
        int Id = 0;
        std::string Channel;
        LocalNotification Notification;
    };

    void Attach(World& World) override;
    void RegisterNotificationChannel(const NotificationChannel& Channel) override;
    int SendNotification(const LocalNotification& Notification, const std::string& Channel) override;
    void SendNotificationWithExplicitID(const LocalNotification& Notification, const std::string& Channel,
                                        int Id) override;
    void CancelScheduledNotification(int Id) override;
    void CancelDisplayedNotification(int Id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;

    void DeliverDue();
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<Entry>& Scheduled() const { return scheduled_; }
    const std::vector<Entry>& Displayed() const { return displayed_; }
    const Entry* FindScheduled(int Id) const;
    const std::map<std::string, NotificationChannel>& Channels() const { return channels_; }
    void SetFile(std::filesystem::path File) { file_ = std::move(File); }
    const std::filesystem::path& File() const { return file_; }
    // "yyyy-MM-dd HH:mm:ss" of a local time.
    static std::string FormatLocal(Clock::TimePoint Local);

private:
    void Schedule(const LocalNotification& Notification, const std::string& Channel, int Id);
    void Save() const;

    World* world_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Entry> scheduled_;
    std::vector<Entry> displayed_;
    std::vector<std::string> calls_;
    int nextId_ = 1000;
};

} // namespace Engine
