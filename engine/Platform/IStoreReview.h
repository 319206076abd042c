#pragma once
// The store's in-app review as the rate-the-app prompt uses it: request a review flow (answered
// later with the flow's information, or an error code) and launch it with that information
// (answered later with nothing, or an error code). Whether a review dialog actually shows is the
// store's decision. Answers come on the main thread, never inside the call that asked. A world
// service: GetService<IStoreReview>() makes the local stand-in (LocalStoreReview) unless another
// was installed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Engine
{

class World;

class IStoreReview
{
  public:
    // What a granted request hands to the launch.
    struct ReviewInfo
    {
        std::uint64_t Id = 0;
    };
    static constexpr int NoError = 0;
    // The flow's information, or none with a non-zero error code.
    using RequestCallback = std::function<void(std::optional<ReviewInfo> Info, int ErrorCode)>;
    // NoError, or the launch's error code.
    using LaunchCallback = std::function<void(int ErrorCode)>;

    virtual ~IStoreReview() = default;
    static std::shared_ptr<IStoreReview> MakeService();
    virtual void Attach(World& /*World*/) {}

    virtual void RequestReviewFlow(RequestCallback OnDone) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& Info, LaunchCallback OnDone) = 0;
};

} // namespace Engine
