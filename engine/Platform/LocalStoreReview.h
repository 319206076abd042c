#pragma once
// The local stand-in of the store's in-app review: the desktop has no store, so it shows nothing.
// It records every request and launch, and each answer, through the world's ServiceRecordLog
// (service "review"; kinds "request", "request_done", "launch", "launch_done"), so a test reads what
// was asked and a person reads it in the data directory's service record, and it says on the log
// that nothing is shown. Each answer comes Seconds later on the unscaled frame clock, delivered by
// the frame's input step. The outcome comes from LocalServicesSettings ("Review", "ReviewSeconds")
// and tests may set it directly. A launch with information this stand-in never handed out fails
// with InvalidInfoError.
#include <cstdint>
#include <set>

#include "engine/Platform/DeferredCallbacks.h"
#include "engine/Platform/IStoreReview.h"
#include "engine/Platform/LocalServicesSettings.h"

namespace Engine
{

class LocalStoreReview : public IStoreReview
{
  public:
    static constexpr int RequestFailedError = -100;
    static constexpr int LaunchFailedError = -101;
    static constexpr int InvalidInfoError = -102;

    void Attach(World& World) override;
    void RequestReviewFlow(RequestCallback OnDone) override;
    void LaunchReviewFlow(const ReviewInfo& Info, LaunchCallback OnDone) override;

    LocalServicesSettings::EReview Outcome = LocalServicesSettings::EReview::Ok;
    double Seconds = 0.5;

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }
    std::size_t Pending() const { return queue_.Pending(); }

  private:
    double Now() const;
    void Record(const char* Kind, int ErrorCode) const;

    World* world_ = nullptr;
    DeferredCallbacks queue_;
    std::set<std::uint64_t> handedOut_;
    std::uint64_t nextInfo_ = 1;
    int requests_ = 0;
    int launches_ = 0;
};

} // namespace Engine
