#pragma once
// The record of one advertisement for analytics: its placement, kind, whether the device had a
// connection, and what became of it ("available", "watched", "canceled", "waited",
// "not_available"). Shared by reference: the facade keeps the current one and a connectivity check
// that ends while it is current marks it.
#include <string>

#include "services/Ostrel/EAdType.h"

namespace Ostrel
{

class AdInfo
{
  public:
    AdInfo(std::string Placement, EAdType AdType, bool HasInternet, std::string Availability)
        : Placement(std::move(Placement)), AdType(AdType), HasInternet(HasInternet),
          Availability(std::move(Availability))
    {
    }

    std::string Placement;
    EAdType AdType = EAdType::REWARDED;
    bool HasInternet = true;
    std::string Availability;
};

} // namespace Ostrel
