/*
 * Answers review requests and launches after a delay, without a store. Both calls decide their
 * result at once and post a callback to queue_, which the input step drains once Attach has
 * registered it. A request hands out a numbered ReviewInfo, and a launch must bring one back.
 */
#include "engine/Platform/LocalStoreReview.h"

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/ServiceRecordLog.h"

namespace Engine
{

std::shared_ptr<IStoreReview> IStoreReview::MakeService()
{
    return std::make_shared<LocalStoreReview>();
}

void LocalStoreReview::Attach(World& World)
{
    world_ = &World;
    const LocalServicesSettings& settings = LocalServicesSettings::Of(World);
    Outcome = settings.Review;
    Seconds = settings.ReviewSeconds;
    // The frame work captures this, so the object must stay alive for as long as the world runs
    // it.
    World.AddFrameWork(FrameStep::Input, [this] { queue_.Drain(Now()); });
}

double LocalStoreReview::Now() const
{
    // Before Attach there is no clock, and times count from 0.
    return world_ != nullptr ? world_->GetTime().unscaledTime : 0.0;
}

void LocalStoreReview::Record(const char* Kind, int ErrorCode) const
{
    if (world_ == nullptr)
        return;
    nlohmann::ordered_json members = nlohmann::ordered_json::object();
    if (ErrorCode != NoError)
        members["error"] = ErrorCode;
    world_->GetService<ServiceRecordLog>().Append("review", Kind, members);
}

void LocalStoreReview::RequestReviewFlow(RequestCallback OnDone)
{
    ++requests_;
    Record("request", NoError);
    // The outcome is fixed here, so changing Outcome while the answer is pending affects only
    // later calls.
    const bool bFails = Outcome == LocalServicesSettings::EReview::RequestFail;
    std::optional<ReviewInfo> info;
    if (!bFails)
    {
        info = ReviewInfo{nextInfo_++};
        handedOut_.insert(info->Id);
    }
    queue_.Post(Now() + Seconds,
                [this, info, bFails, OnDone = std::move(OnDone)]
                {
                    const int error = bFails ? RequestFailedError : NoError;
                    // The record precedes the callback, so a callback that reads the log finds
                    // this answer in it.
                    Record("request_done", error);
                    if (OnDone)
                        OnDone(info, error);
                });
}

void LocalStoreReview::LaunchReviewFlow(const ReviewInfo& Info, LaunchCallback OnDone)
{
    ++launches_;
    Record("launch", NoError);
    int error = NoError;
    // Erasing makes each id good for one launch: launching id 1 twice gives InvalidInfoError the
    // second time. The id is used up even when the outcome is LaunchFail.
    if (handedOut_.erase(Info.Id) == 0)
        error = InvalidInfoError;
    else if (Outcome == LocalServicesSettings::EReview::LaunchFail)
        error = LaunchFailedError;
    else
        Log::Info("Store review launched: the desktop has no store, so no review dialog is shown");
    queue_.Post(Now() + Seconds,
                [this, error, OnDone = std::move(OnDone)]
                {
                    Record("launch_done", error);
                    if (OnDone)
                        OnDone(error);
                });
}

} // namespace Engine
