#pragma once
// The check at start against the game's web server: one short text, fetched twice by two
// routines that wait across frames, tells whether a newer version exists and where to get it
// (the update menu), and brings more nicknames for the rivals.
//
// The text is comma-separated, line feeds ignored: the newest version (a decimal number such
// as 1.4), the address of that version, then nicknames. The server's address is kept
// enciphered with an RSA key of the build and deciphered before each fetch.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.hpp"
#include "platform/routine/routine.hpp"
#include "services/service_settings.hpp"

namespace wm {

class Behaviour;

// The build's values for the check.
struct RemoteVersionSettings {
    std::string RSAKey;      // the private key, in the XML key-value form
    std::string Encrypted;   // the server address enciphered for it (PKCS#1 v1.5), in Base64
    std::string UpdateLink;  // where the update menu points before a check says otherwise
    std::string appVersion =
        MajorMinor(std::string(WM_VERSION));  // compared with the server's version
    bool offline = false;                     // no fetches at all
};

// What the check changes: the rivals' nickname list and the update menu's address.
struct RemoteVersionTargets {
    std::vector<std::string>* Names = nullptr;
    std::string* UpdateLink = nullptr;
};

enum class RemoteState { Idle, Off, Pending, Ok, Failed };

class RemoteVersion {
  public:
    // Sets the update address to the build's value. The targets must outlive every routine
    // this starts; the object itself need not.
    RemoteVersion(RemoteVersionSettings settings, RemoteVersionTargets targets,
                  HttpOptions http = {});

    // Deciphers the server address into Decrypted(). False, logged, when the key or the
    // enciphered address does not read; Decrypted() is then empty.
    bool GetRequest();
    const std::string& Decrypted() const;

    // The nickname update as a routine hosted by `instance`.
    void SyncData(Behaviour& instance);
    Routine SyncDataBase();
    // The version check as a routine hosted by `b`; a newer version calls openUpdateMenu.
    void SyncUpdate(std::function<void()> openUpdateMenu, Behaviour& b);
    Routine ISyncUpdate(std::function<void()> openUpdateMenu);

    // Off: skipped (offline or no address); Pending while a fetch runs; then Ok or Failed
    // with the logged reason. A failure is kept over a later success.
    RemoteState State() const;
    const std::string& FailureReason() const;

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

// For the run's statistics: "off", "pending" (also before the first fetch starts), "ok", or
// "failed: " and the logged reason.
std::string RemoteStateText(const RemoteVersion& remote);

}  // namespace wm
