#pragma once
// A notification channel as the manager describes it; its style becomes the channel's importance
// and its privacy the lock-screen visibility, each of the same number. A value record.
#include <string>

namespace Corvant::Notifications
{

struct GameNotificationChannel
{
    enum class NotificationStyle
    {
        None = 0,
        NoSound = 2,
        Default = 3,
        Popup = 4
    };
    enum class PrivacyMode
    {
        Secret = -1,
        Private = 0,
        Public = 1
    };

    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;

    GameNotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description))
    {
    }
    GameNotificationChannel(std::string id, std::string name, std::string description, NotificationStyle style,
                            bool showsBadge, bool showLights, bool vibrates, bool highPriority, PrivacyMode privacy)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)), ShowsBadge(showsBadge),
          ShowLights(showLights), Vibrates(vibrates), HighPriority(highPriority), Style(style), Privacy(privacy)
    {
    }
};

} // namespace Corvant::Notifications
