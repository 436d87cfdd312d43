#pragma once
// A web server on 127.0.0.1 with a free port, run on a thread of its own for the length of a
// test. Handlers are httplib's; a handler that stalls waits on Stall() until Release(), or
// until the server stops, so no test waits out a slow answer.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace wm::test {

class LoopbackServer {
  public:
    LoopbackServer() { port_ = server.bind_to_any_port("127.0.0.1"); }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Call after the handlers are set.
    void Start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // The socket listens from the bind on; stop() only works once the loop runs.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        Release();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    // Holds a handler until released (or a minute has gone, as a last resort).
    void Stall() {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait_for(lock, std::chrono::minutes(1), [this] { return released_; });
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_);
            released_ = true;
        }
        cv_.notify_all();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server server;

  private:
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};

}  // namespace wm::test
