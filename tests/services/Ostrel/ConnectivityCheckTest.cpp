/*
 * Tests the connectivity check with real requests to a small server on the loopback interface, and
 * with the answers from the settings that apply when no address is given. A request runs on a
 * worker thread in real time, while its answer is handed over on the main thread during a Tick.
 * Tests therefore first wait for the worker and then advance a frame. The last test takes the same
 * path through the facade, which starts the check itself when nothing is loaded.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/Core/World.h"
#include "engine/Platform/CurlConnectivityCheck.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "services/Ostrel/AdsManager.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace
{
using Engine::CurlConnectivityCheck;
using Engine::IConnectivityCheck;

// A one-connection HTTP server on 127.0.0.1 (never another interface), started by the test.
class LoopbackServer
{
  public:
    enum class EMode
    {
        Ok,
        ServerError,
        Hang,
        Refused // the port is closed before anyone connects
    };

    explicit LoopbackServer(EMode Mode) : mode_(Mode)
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test runs do not collide; getsockname then
        // reads the number for Url.
        addr.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The port was bound only to obtain a number that nobody listens on. No thread is started,
        // and fd_ at -1 tells the destructor that there is nothing to close.
        if (mode_ == EMode::Refused)
        {
            close(fd_);
            fd_ = -1;
            return;
        }
        // Listening starts before the constructor returns, so a client may connect at once and
        // waits in the queue until the thread accepts it.
        listen(fd_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a thread still blocked in accept; without it the join would never return
    // if no client had come. The descriptor is closed only after the join, because Serve uses it
    // until then. An accepted connection is not touched by this, so in Hang mode the client must
    // have given up first.
    ~LoopbackServer()
    {
        stop_ = true;
        if (fd_ >= 0)
            shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            close(fd_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }

  private:
    void Serve()
    {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0)
            return;
        // The content does not matter, but the request is read before replying, since closing a
        // socket with unread data can reset the connection and lose the reply.
        char buffer[1024];
        (void)recv(client, buffer, sizeof buffer, 0);
        if (mode_ == EMode::Hang)
        {
            // Never answers: waits until the client gives up and closes its end.
            while (recv(client, buffer, sizeof buffer, 0) > 0)
            {
            }
        }
        else
        {
            const std::string reply = mode_ == EMode::Ok ? "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"
                                                         : "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
            (void)send(client, reply.data(), reply.size(), 0);
        }
        close(client);
    }

    EMode mode_;
    int fd_ = -1;
    // Kept after a refused port is closed, so Url still gives its address.
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class ConnectivityCheckTest : public EngineTest::WorldTest
{
  protected:
    // The cast relies on the world providing the curl version of the service, and opens up
    // WaitForIdle and Requests.
    CurlConnectivityCheck& Check() { return static_cast<CurlConnectivityCheck&>(world->GetService<IConnectivityCheck>()); }
    // Ticks until the worker's answer has been handed to the main thread.
    void DeliverWorkerAnswer()
    {
        // Waits in real time, with a limit well above the 3 seconds that the requests get. A
        // failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Check().WaitForIdle(std::chrono::seconds(10)));
        Tick(1);
    }
};

TEST_F(ConnectivityCheckTest, TheHeadRequestAnswersOnTheMainThreadInALaterFrame)
{
    using M = LoopbackServer::EMode;
    struct Case
    {
        M mode;
        bool bFailed;
        long status;
    };
    // A reply of 500 counts as failed although the transfer worked, and it keeps its status.
    // Status 0 means that no reply came at all.
    const Case cases[] = {{M::Ok, false, 200}, {M::ServerError, true, 500}, {M::Refused, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoopbackServer server(c.mode);
        std::optional<IConnectivityCheck::Result> answer;
        const std::thread::id main = std::this_thread::get_id();
        std::thread::id answeredOn;
        Check().Head(server.Url(), 3.0, [&](const IConnectivityCheck::Result& r) {
            answer = r;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer) << "never inside the call";
        DeliverWorkerAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Failed(), c.bFailed);
        EXPECT_EQ(answer->HttpStatus, c.status);
        EXPECT_EQ(answeredOn, main);
    }
}

TEST_F(ConnectivityCheckTest, WithoutAnAddressTheSettingAnswers)
{
    using C = Engine::LocalServicesSettings::EConnectivity;
    struct Case
    {
        C setting;
        bool bFailed;
        int framesToAnswer;
    };
    // A timeout uses up the limit passed to Head: 3.0 seconds at 64 frames a second are 192
    // frames.
    const Case cases[] = {{C::Online, false, 1}, {C::Offline, true, 1}, {C::Timeout, true, 192}};
    for (const Case& c : cases)
    {
        world = std::make_unique<Engine::World>();
        Engine::LocalServicesSettings::Of(*world).Connectivity = c.setting;
        std::optional<IConnectivityCheck::Result> answer;
        Check().Head("", 3.0, [&](const IConnectivityCheck::Result& r) { answer = r; });
        // Stops one frame short of the answer. For Online and Offline this is Tick(0), which shows
        // that nothing is answered inside the call itself.
        Tick(c.framesToAnswer - 1);
        EXPECT_FALSE(answer);
        Tick(1);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Failed(), c.bFailed);
    }
}

TEST_F(ConnectivityCheckTest, TheFacadesCheckAgainstAServerThatHangsGivesUpAfterThreeSeconds)
{
    LoopbackServer server(LoopbackServer::EMode::Hang);
    OstrelTest::AdsRig ads;
    ads.Install(*world, false, false);
    // Set before the request, because the facade pings this address; a filled address goes to the
    // server and not to the setting.
    ads.Facade->PingAddress = server.Url();
    Tick(1);
    Engine::GameObject* requester = world->CreateGameObject("Requester");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Ostrel::AdsManager::ShowRewarded(requester, [](bool) {}, "revive"), Ostrel::EResultCode::NOT_LOADED);
    // No frame runs between the request and this wait, so the transfer must already be under way
    // when ShowRewarded returns.
    DeliverWorkerAnswer();
    Tick(1); // the facade's routine sees the answer
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Measured on the real clock, since the worker does not follow Tick. The lower bound shows
    // that the limit was waited out, and the upper one, twice 3 seconds, that it was waited out
    // only once.
    EXPECT_GE(waited, 2.9);
    EXPECT_LT(waited, 6.0);
    EXPECT_FALSE(ads.Facade->bHasInternet);
    EXPECT_EQ(Check().Requests(), std::vector<std::string>{server.Url()});
    EXPECT_TRUE(log.Contains("[Halvane] Some problem with connection."));
}

} // namespace
