#pragma once
// A notification channel of the phone's local-notification package. A plain record.
#include <string>

namespace Engine
{

struct NotificationChannel
{
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 3; // 0 none, 2 low, 3 default, 4 high
    bool CanBypassDnd = false;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = true;
    int LockScreenVisibility = 1; // -1 secret, 0 private, 1 public
};

} // namespace Engine
