#pragma once
// The push-messaging service: a registration token for this device, and messages with their
// sender. The desktop has no such service; its provider takes the handlers and never calls
// them.
#include <functional>
#include <string>

namespace wm {

struct PushHandlers {
    // The service's name for itself, then the token.
    std::function<void(const std::string& sender, const std::string& token)> tokenReceived;
    // The service's name for itself, then who sent the message.
    std::function<void(const std::string& sender, const std::string& messageFrom)> messageReceived;
};

class PushProvider {
  public:
    virtual ~PushProvider() = default;
    // Handlers are called on the main thread.
    virtual void Subscribe(PushHandlers handlers) = 0;
};

// No push service on a desktop: nothing ever arrives.
class DesktopPushProvider final : public PushProvider {
  public:
    void Subscribe(PushHandlers /*handlers*/) override {}
};

}  // namespace wm
