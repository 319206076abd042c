/*
 * Answers HEAD requests along two paths that meet in the frame's input step. A request with an
 * address gets its own worker thread, which runs Perform and puts the result in finished_;
 * DeliverFinished later calls back from there. A request without one is answered from the settings
 * through simulated_, on the unscaled clock. The mutex guards finished_ and inFlight_, which the
 * workers share with the main thread; the other members stay outside it.
 */
#include "engine/Platform/CurlConnectivityCheck.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/Core/World.h"
#include "engine/Platform/LocalServicesSettings.h"

namespace Engine
{

namespace
{
void GlobalInitOnce()
{
    // However many instances are built, libcurl's process-wide set-up runs once, and a second
    // constructor waits until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

std::shared_ptr<IConnectivityCheck> IConnectivityCheck::MakeService()
{
    return std::make_shared<CurlConnectivityCheck>();
}

CurlConnectivityCheck::CurlConnectivityCheck() { GlobalInitOnce(); }

CurlConnectivityCheck::~CurlConnectivityCheck()
{
    // The workers write to this object's members, so they must end before those are destroyed;
    // destroying a std::thread that is still joinable would also terminate the program.
    for (std::thread& worker : workers_)
        if (worker.joinable())
            worker.join();
}

void CurlConnectivityCheck::Attach(World& World)
{
    world_ = &World;
    World.AddFrameWork(FrameStep::Input, [this] {
        DeliverFinished();
        simulated_.Drain(world_->GetTime().unscaledTime);
    });
}

CurlConnectivityCheck::Result CurlConnectivityCheck::Perform(const std::string& Url, double TimeoutSeconds)
{
    Result result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        result.bConnectionError = true;
        return result;
    }
    curl_easy_setopt(curl, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutSeconds * 1000.0));
    // A redirect is not followed: a 301 is reported as status 301, which Result::Failed does not
    // count as a failure.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.HttpStatus);
    else
    {
        result.bConnectionError = true;
        result.bTimedOut = code == CURLE_OPERATION_TIMEDOUT;
    }
    curl_easy_cleanup(curl);
    return result;
}

void CurlConnectivityCheck::Head(const std::string& Url, double TimeoutSeconds,
                                 std::function<void(const Result&)> OnDone)
{
    requests_.push_back(Url);
    if (Url.empty())
    {
        const double now = world_ ? world_->GetTime().unscaledTime : 0.0;
        const auto setting =
            world_ ? LocalServicesSettings::Of(*world_).Connectivity : LocalServicesSettings::EConnectivity::Online;
        Result result;
        double delay = 0.0;
        if (setting == LocalServicesSettings::EConnectivity::Online)
            result.HttpStatus = 200;
        else
        {
            result.bConnectionError = true;
            result.bTimedOut = setting == LocalServicesSettings::EConnectivity::Timeout;
            delay = result.bTimedOut ? TimeoutSeconds : 0.0;
        }
        // With a time-out of 5 seconds asked for at 12.0, the Timeout setting answers at 17.0; the
        // other settings are due at once and so arrive at the next drain.
        simulated_.Post(now + delay, [OnDone = std::move(OnDone), result] {
            if (OnDone)
                OnDone(result);
        });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Counted before the thread starts, so a WaitForIdle right after Head cannot see zero
        // while the request is still pending.
        ++inFlight_;
    }
    workers_.emplace_back([this, Url, TimeoutSeconds, OnDone = std::move(OnDone)]() mutable {
        Result result = Perform(Url, TimeoutSeconds);
        std::lock_guard lock(mutex_);
        finished_.emplace_back(result, std::move(OnDone));
        --inFlight_;
        idle_.notify_all();
    });
}

void CurlConnectivityCheck::DeliverFinished()
{
    std::deque<std::pair<Result, std::function<void(const Result&)>>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock lets the callbacks run without it; a callback may call Head
        // again, which takes the same non-recursive mutex.
        ready.swap(finished_);
    }
    for (auto& [result, callback] : ready)
        if (callback)
            callback(result);
}

bool CurlConnectivityCheck::WaitForIdle(std::chrono::milliseconds Limit)
{
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, Limit, [this] { return inFlight_ == 0; });
}

std::size_t CurlConnectivityCheck::InFlight() const
{
    std::lock_guard lock(mutex_);
    return inFlight_;
}

} // namespace Engine
