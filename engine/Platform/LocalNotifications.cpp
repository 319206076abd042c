/*
 * Keeps notifications in two lists, scheduled and displayed, and mirrors them with the channels to
 * a file. Sending and cancelling change the lists at once, while the input step moves entries
 * whose time has come from the first list to the second and then raises the received event. The
 * file is rewritten whole after a change, so it follows the state in memory.
 */
#include "engine/Platform/LocalNotifications.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"

namespace Engine
{

std::shared_ptr<ILocalNotifications> ILocalNotifications::MakeService()
{
    return std::make_shared<LocalNotifications>();
}

void LocalNotifications::Attach(World& World)
{
    world_ = &World;
    const std::filesystem::path dir = Paths::DataDirectoryOf(World);
    // Without a data directory file_ stays empty and Save does nothing; the lists then live in
    // memory only.
    if (!dir.empty())
        file_ = dir / FileName;
    World.AddFrameWork(FrameStep::Input, [this] { DeliverDue(); });
}

std::string LocalNotifications::FormatLocal(Clock::TimePoint Local)
{
    // The time is already local, so no offset is added. Padding gives a fixed width, as in
    // 2024-03-05 07:04:09.
    const CivilTime c = Clock::ToCivil(Local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& Channel)
{
    calls_.push_back("RegisterNotificationChannel(" + Channel.Id + ")");
    // Registering an Id again overwrites the channel's earlier details.
    channels_[Channel.Id] = Channel;
    Save();
}

int LocalNotifications::SendNotification(const LocalNotification& Notification, const std::string& Channel)
{
    const int id = nextId_++;
    calls_.push_back("SendNotification(" + Channel + ")");
    Schedule(Notification, Channel, id);
    return id;
}

void LocalNotifications::SendNotificationWithExplicitID(const LocalNotification& Notification,
                                                        const std::string& Channel, int Id)
{
    calls_.push_back("SendNotificationWithExplicitID(" + Channel + ", " + std::to_string(Id) + ")");
    Schedule(Notification, Channel, Id);
}

void LocalNotifications::Schedule(const LocalNotification& Notification, const std::string& Channel, int Id)
{
    // The same identifier replaces what was scheduled under it.
    std::erase_if(scheduled_, [Id](const Entry& e) { return e.Id == Id; });
    // A replacement goes to the end of the list and so loses its old place among equal fire times.
    // A time already past is accepted and is delivered at the next input step.
    scheduled_.push_back(Entry{Id, Channel, Notification});
    Log::Info(fmt::format("Notification {} scheduled for {} (local) on channel {}: {}", Id,
                          FormatLocal(Notification.FireTime), Channel, Notification.Title));
    Save();
}

void LocalNotifications::CancelScheduledNotification(int Id)
{
    calls_.push_back("CancelScheduledNotification(" + std::to_string(Id) + ")");
    // The file is rewritten only if an entry was removed; an unknown Id is recorded as a call and
    // changes nothing else.
    if (std::erase_if(scheduled_, [Id](const Entry& e) { return e.Id == Id; }) > 0)
        Save();
}

void LocalNotifications::CancelDisplayedNotification(int Id)
{
    calls_.push_back("CancelDisplayedNotification(" + std::to_string(Id) + ")");
    if (std::erase_if(displayed_, [Id](const Entry& e) { return e.Id == Id; }) > 0)
        Save();
}

void LocalNotifications::CancelAllScheduledNotifications()
{
    calls_.push_back("CancelAllScheduledNotifications");
    scheduled_.clear();
    Save();
}

void LocalNotifications::CancelAllDisplayedNotifications()
{
    calls_.push_back("CancelAllDisplayedNotifications");
    displayed_.clear();
    Save();
}

const LocalNotifications::Entry* LocalNotifications::FindScheduled(int Id) const
{
    // The result points into scheduled_, so it must not be kept across a call that schedules,
    // cancels or delivers.
    for (const Entry& e : scheduled_)
        if (e.Id == Id)
            return &e;
    return nullptr;
}

void LocalNotifications::DeliverDue()
{
    if (world_ == nullptr || scheduled_.empty())
        return;
    const Clock& clock = world_->GetClock();
    // Fire times are local wall time, so the offset is added to UTC before comparing. At 10:00 UTC
    // with an offset of two hours, an entry for 12:00 is due and one for 12:01 waits.
    const Clock::TimePoint localNow = clock.UtcNow() + clock.UtcOffset();
    // Due entries are copied out and erased before any event is raised, so a handler may schedule
    // or cancel without disturbing this loop.
    std::vector<Entry> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();)
    {
        if (it->Notification.FireTime <= localNow)
        {
            due.push_back(*it);
            it = scheduled_.erase(it);
        }
        else
            ++it;
    }
    if (due.empty())
        return;
    // Several entries can fall due in one frame, for example after a clock jump. They go out by
    // fire time, and the stable sort keeps list order for equal times.
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.Notification.FireTime < b.Notification.FireTime; });
    for (const Entry& e : due)
    {
        displayed_.push_back(e);
        Log::Info(fmt::format("Notification {} delivered: {}", e.Id, e.Notification.Title));
    }
    // Saved before the handlers run, so the file already shows the delivery; a handler that
    // schedules something triggers its own save.
    Save();
    // In a paused world the entries still move to displayed_, but their event is not raised, then
    // or later.
    if (!world_->IsPaused())
        for (const Entry& e : due)
            OnNotificationReceived.Raise(IntentData{e.Id, e.Channel, e.Notification});
}

void LocalNotifications::Save() const
{
    if (file_.empty())
        return;
    auto entries = [](const std::vector<Entry>& list) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const Entry& e : list)
            out.push_back({{"id", e.Id},
                           {"channel", e.Channel},
                           {"fire_time_local", FormatLocal(e.Notification.FireTime)},
                           {"title", e.Notification.Title},
                           {"text", e.Notification.Text},
                           {"small_icon", e.Notification.SmallIcon},
                           {"large_icon", e.Notification.LargeIcon}});
        return out;
    };
    nlohmann::ordered_json channels = nlohmann::ordered_json::array();
    for (const auto& [id, c] : channels_)
        channels.push_back({{"id", c.Id}, {"name", c.Name}, {"description", c.Description}, {"importance", c.Importance}});
    nlohmann::ordered_json doc{{"channels", channels}, {"scheduled", entries(scheduled_)}, {"displayed", entries(displayed_)}};
    std::error_code ec;
    // The error code keeps a failure here from throwing; if the directory is missing, opening the
    // file fails and the check below reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::trunc);
    // The replace handler substitutes invalid UTF-8 in a title or text, where the default would
    // throw and abandon the save.
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out)
        Log::Error("Cannot write the scheduled notifications to " + file_.string());
}

} // namespace Engine
