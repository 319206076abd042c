/*
 * Keeps a set of reminders scheduled while the application is in the background and withdraws them
 * when it returns. Initialize stores the texts, registers the channel and installs the platform,
 * then runs the foreground step once as the first visit. After that OnApplicationPause drives the
 * cycle: pausing schedules the reminders through CreateAndSchedule, resuming records the visit and
 * cancels them by their fixed identifiers. Times are computed as local wall time throughout.
 */
#include "framework/Notifications/GameNotificationsManager.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/NotificationChannel.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Notifications/Android/AndroidGameNotification.h"
#include "framework/Notifications/Android/AndroidNotificationsPlatform.h"
#include "framework/Notifications/GameNotificationChannel.h"
#include "framework/Utils/TextFormat.h"

namespace Corvant::Notifications
{

namespace
{
// The order matters, because ScheduleAllNotifications reads the texts by position: a title at an
// even index, its body right after it. The day-3 pair, for instance, sits at 4 and 5.
constexpr const char* TextIds[] = {"SID_NOTIF_DAY1_T", "SID_NOTIF_DAY1_D", "SID_NOTIF_DAY2_T", "SID_NOTIF_DAY2_D",
                                   "SID_NOTIF_DAY3_T", "SID_NOTIF_DAY3_D", "SID_NOTIF_DAY7_T", "SID_NOTIF_DAY7_D",
                                   "SID_NOTIF_8HOURS_T", "SID_NOTIF_8HOURS_D"};
} // namespace

Engine::Clock::TimePoint GameNotificationsManager::LocalNow() const
{
    const Engine::Clock& clock = GetWorld().GetClock();
    // The offset is added to the time point itself, so ToCivil yields local fields: 22:30 UTC with
    // an offset of two hours reads as 00:30 of the next day.
    return clock.UtcNow() + clock.UtcOffset();
}

void GameNotificationsManager::RequireInitialized() const
{
    if (!initialized_)
        throw std::logic_error("Must call Initialize() first.");
}

void GameNotificationsManager::Initialize(const std::string& ChannelId)
{
    std::vector<std::string> texts;
    for (const char* id : TextIds)
        texts.push_back(Locale::GetText(id));
    Initialize(ChannelId.empty() ? std::string(Engine::Application::Identifier) : ChannelId, std::move(texts));
}

void GameNotificationsManager::Initialize(const std::string& ChannelId, std::vector<std::string> Texts)
{
    // Checked before anything changes, so a repeated call leaves the texts and the platform as
    // they were.
    if (initialized_)
        throw std::logic_error("NotificationsManager already initialized.");
    NotificationTexts = std::move(Texts);
    initialized_ = true;
    auto platform = std::make_unique<Android::AndroidNotificationsPlatform>(GetWorld());
    const GameNotificationChannel channel(ChannelId, "Game Channel", "Generic notifications",
                                          GameNotificationChannel::NotificationStyle::Popup, false, true, true, true,
                                          GameNotificationChannel::PrivacyMode::Public);
    // Set before the platform is put to use, since each notification copies this channel when it
    // is created.
    platform->DefaultChannelId = channel.Id;
    Engine::NotificationChannel registered;
    registered.Id = channel.Id;
    registered.Name = channel.Name;
    registered.Description = channel.Description;
    // The enum values are passed on as numbers, here 4 for Popup and, below, 1 for Public;
    // renumbering either enum would change what is registered.
    registered.Importance = static_cast<int>(channel.Style);
    registered.CanBypassDnd = channel.HighPriority;
    registered.CanShowBadge = channel.ShowsBadge;
    registered.EnableLights = channel.ShowLights;
    registered.EnableVibration = channel.Vibrates;
    registered.LockScreenVisibility = static_cast<int>(channel.Privacy);
    platform->Package().RegisterNotificationChannel(registered);
    platform_ = std::move(platform);
    // OnForegrounding does nothing without platform_, so it has to come after the move. It also
    // cancels reminders left from an earlier run.
    if (platform_)
        OnForegrounding();
}

std::shared_ptr<IGameNotification> GameNotificationsManager::CreateNotification()
{
    RequireInitialized();
    return platform_ ? platform_->CreateNotification() : nullptr;
}

int GameNotificationsManager::FallbackId(const std::string& LocalStamp)
{
    std::uint32_t hash = 2166136261u; // FNV-1a: the same text gives the same identifier on every run
    // The unsigned product wraps modulo 2^32, which the hash relies on. An empty text returns the
    // starting value with its top bit cleared.
    for (unsigned char c : LocalStamp)
        hash = (hash ^ c) * 16777619u;
    // Clearing the top bit keeps the result in the range of a non-negative int: 0x80000005 becomes
    // 5.
    return static_cast<int>(hash & 0x7fffffffu);
}

std::optional<int> GameNotificationsManager::ScheduleNotification(const std::shared_ptr<IGameNotification>& Notification)
{
    RequireInitialized();
    if (!Notification || !platform_)
        return std::nullopt;
    // Filled in before the platform sees the notification, so the Android platform takes its
    // explicit-identifier path instead of asking the package for one.
    if (!Notification->Id())
    {
        const Engine::Clock::TimePoint now = LocalNow();
        const Engine::CivilTime c = Engine::Clock::ToCivil(now);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
        // Fixed widths give 18 digits: 5 March 2024, 14:07:09 and 123 microseconds becomes
        // "240305140709000123".
        Notification->SetId(FallbackId(fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", c.year % 100, c.month, c.day,
                                                   c.hour, c.minute, c.second, micros)));
    }
    platform_->ScheduleNotification(Notification);
    return Notification->Id();
}

void GameNotificationsManager::CancelNotification(int Id)
{
    RequireInitialized();
    if (platform_)
        platform_->CancelNotification(Id);
}

void GameNotificationsManager::CancelAllNotifications()
{
    RequireInitialized();
    if (platform_)
        platform_->CancelAllScheduledNotifications();
}

void GameNotificationsManager::DismissNotification(int Id)
{
    RequireInitialized();
    if (platform_)
        platform_->DismissNotification(Id);
}

void GameNotificationsManager::DismissAllNotifications()
{
    RequireInitialized();
    if (platform_)
        platform_->DismissAllDisplayedNotifications();
}

void GameNotificationsManager::ScheduleAllNotifications()
{
    // This runs from the pause handler, so an unready manager is logged here rather than left to
    // throw in CreateNotification. Eight texts are the minimum for the four day reminders.
    if (!initialized_ || NotificationTexts.size() < 8)
    {
        Engine::Log::Error("Cant show notifications!");
        return;
    }
    const int h = Persistence::GetMostVisitedTime();
    const Engine::Clock::TimePoint now = LocalNow();
    const Engine::CivilTime today = Engine::Clock::ToCivil(now);
    const Engine::Clock::TimePoint midnight = Engine::Clock::FromCivil(today.year, today.month, today.day);
    // Counts from today's local midnight, not from now. With h = 11, at(1) is midnight plus 35
    // hours, which is 11:00 tomorrow, however late it is today.
    auto at = [&](int days) { return midnight + std::chrono::hours(24 * days + h); };
    const auto& t = NotificationTexts;
    CreateAndSchedule(static_cast<int>(NotificationType::DAY_NEXT), t[0], t[1], at(1));
    CreateAndSchedule(static_cast<int>(NotificationType::DAY_2), t[2], t[3], at(2));
    CreateAndSchedule(static_cast<int>(NotificationType::DAY_3), t[4], t[5], at(3));
    CreateAndSchedule(static_cast<int>(NotificationType::DAY_7), t[6], t[7], at(7));
    // The 8-hour pair is optional: a list of eight or nine texts still schedules the day
    // reminders.
    if (t.size() >= 10)
        CreateAndSchedule(static_cast<int>(NotificationType::HOURS), t[8], t[9], now + std::chrono::hours(8));
}

void GameNotificationsManager::CreateAndSchedule(int Id, const std::string& Title, const std::string& Body,
                                                 Engine::Clock::TimePoint DeliveryLocal)
{
    std::shared_ptr<IGameNotification> notification = CreateNotification();
    if (!notification)
        return;
    // The fixed identifier is what lets OnForegrounding cancel this reminder later, even in
    // another run.
    notification->SetId(Id);
    notification->SetTitle(Title);
    notification->SetBody(TextFormat::Unescape(Body));
    notification->SetDeliveryTime(DeliveryLocal);
    notification->SetSmallIcon("ic_stat_mail");
    notification->SetLargeIcon("big");
    // Colour is not part of IGameNotification, so it is set only when the object is the Android
    // kind.
    if (auto* android = dynamic_cast<Android::AndroidGameNotification*>(notification.get()))
        android->SetColor(Engine::Color(0.0f, 179.0f / 255.0f, 2.0f / 255.0f, 1.0f));
    ScheduleNotification(notification);
}

void GameNotificationsManager::OnApplicationPause(bool bPaused)
{
    // A pause or resume that arrives before Initialize is ignored and leaves inForeground
    // unchanged.
    if (!platform_ || !initialized_)
        return;
    inForeground = !bPaused;
    if (bPaused)
        OnBackgrounding();
    else
        OnForegrounding();
}

void GameNotificationsManager::OnForegrounding()
{
    if (!platform_)
        return;
    platform_->OnForeground();
    Persistence::AddVisitedTime(Engine::Clock::ToCivil(LocalNow()));
    // Every reminder type must be listed here; one left out would stay scheduled while the player
    // is in the application.
    for (NotificationType type : {NotificationType::HOURS, NotificationType::DAY_NEXT, NotificationType::DAY_2,
                                  NotificationType::DAY_3, NotificationType::DAY_7})
        platform_->CancelNotification(static_cast<int>(type));
}

void GameNotificationsManager::OnBackgrounding()
{
    if (platform_)
        platform_->OnBackground();
    ScheduleAllNotifications();
}

void GameNotificationsManager::OnDestroy()
{
    // Only the event subscription is released here. The platform object itself stays until the
    // manager is destroyed, and its destructor can call Dispose again without effect.
    if (platform_)
        platform_->Dispose();
    inForeground = false;
}

} // namespace Corvant::Notifications
