#pragma once
// The connectivity check's HEAD request, for real: libcurl runs it on a worker thread (the only
// thread besides the main one) with the given time-out, and the result is handed back on the main
// thread by the frame's input step. With no address, the stand-in's setting answers instead
// (LocalServicesSettings' Connectivity: online a frame later with status 200, offline a frame later
// with a connection error, timeout once the time-out has passed on the frame clock). The world's
// end waits for requests in flight (each is bounded by its time-out) and drops their results.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Platform/DeferredCallbacks.h"
#include "engine/Platform/IConnectivityCheck.h"

namespace Engine
{

class CurlConnectivityCheck : public IConnectivityCheck
{
public:
    CurlConnectivityCheck();
    ~CurlConnectivityCheck() override;

    void Attach(World& World) override;
    void Head(const std::string& Url, double TimeoutSeconds, std::function<void(const Result&)> OnDone) override;

    // Blocks until no request is in flight or Limit has passed (tests and shutdown); true when none is.
    bool WaitForIdle(std::chrono::milliseconds Limit);
    // Hands finished results to their callbacks (the input step does this every frame).
    void DeliverFinished();
    std::size_t InFlight() const;
    // Every request asked for, in order: its address, or "" for one the setting answered.
    const std::vector<std::string>& Requests() const { return requests_; }

private:
    static Result Perform(const std::string& Url, double TimeoutSeconds);

    World* world_ = nullptr;
    DeferredCallbacks simulated_;
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t inFlight_ = 0;
    std::deque<std::pair<Result, std::function<void(const Result&)>>> finished_;
    std::vector<std::thread> workers_;
    std::vector<std::string> requests_;
};

} // namespace Engine
