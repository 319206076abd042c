#pragma once
// The web request of the advertisement facade's connectivity check: an HTTP HEAD request with a
// time-out, answered on the main thread in a later frame. A world service:
// GetService<IConnectivityCheck>() makes CurlConnectivityCheck unless another was installed.
#include <functional>
#include <memory>
#include <string>

namespace Engine
{

class World;

class IConnectivityCheck
{
public:
    struct Result
    {
        bool bConnectionError = false; // no answer: refused, unreachable, timed out
        bool bTimedOut = false;
        long HttpStatus = 0; // the answer's status; 0 without one
        // The request ended in a connection error or an HTTP error status.
        bool Failed() const { return bConnectionError || HttpStatus >= 400; }
    };

    virtual ~IConnectivityCheck() = default;
    static std::shared_ptr<IConnectivityCheck> MakeService();
    virtual void Attach(World& /*World*/) {}
    virtual void Head(const std::string& Url, double TimeoutSeconds, std::function<void(const Result&)> OnDone) = 0;
};

} // namespace Engine
