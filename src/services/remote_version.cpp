/*
 * Deciphers a server address from the settings, fetches a comma-separated text from it and puts
 * the text to two uses: NicknameUpdate adds names to the game's list, and VersionCheck compares
 * versions and may open the update menu. The first field is the newest version, the second the
 * update link and the rest are names. Each routine makes its own fetch, begun by StartFetch and
 * read by Answer. Both hold the same Shared record as the RemoteVersion object, so they can
 * outlive it, and State reads its flags.
 */
#include "services/remote_version.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/crypto/base64.hpp"
#include "platform/crypto/rsa_key.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene.hpp"

namespace wm {

struct RemoteVersion::Shared {
    RemoteVersionSettings settings;
    RemoteVersionTargets targets;
    HttpOptions http;
    std::string decrypted;
    bool skipLogged = false;
    bool failed = false;
    bool finished = false;
    bool off = false;
    int pending = 0;
    std::string failure;
};

namespace {

using Shared = RemoteVersion::Shared;

// A decimal number, read the same way whatever the user's locale: digits with an optional
// sign, point and exponent, and nothing around them.
std::optional<double> ReadDecimal(std::string_view text) {
    // from_chars takes no leading plus but a stream would, so it is refused here for both. "1.25"
    // reads as 1.25, while "+1.25" and an empty text give none.
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
#if __cpp_lib_to_chars >= 201611L
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text has to be used: "1.2.3" stops at the second point and gives none.
    if (ec != std::errc() || stop != end) return std::nullopt;
#else
    // An older C++ library (libc++ 13, the browser build's) reads no floating point with
    // from_chars; a stream in the classic locale reads the same text.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> std::noskipws >> value;
    // The same demand as in the other branch: anything left after the number refuses it. With
    // noskipws a leading space fails too, as it does for from_chars.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
#endif
    // from_chars also reads "inf" and "nan", which are no use as versions.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Splits at commas after taking out the newlines, and keeps empty fields so that positions hold:
// "1.2,,Ann" gives three fields, the second empty. An empty text gives one empty field.
std::vector<std::string> Fields(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // For the last field comma is npos, and the length npos - start is then large enough for
        // substr to take all that is left.
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

void Fail(Shared& s, const std::string& reason) {
    // The first reason is kept, so a later failure of the other routine does not replace it.
    if (!s.failed) s.failure = reason;
    s.failed = true;
}

// The deciphered address as text: every byte must be ASCII.
bool Decipher(const RemoteVersionSettings& settings, std::string& address, std::string& why) {
    RsaKey key;
    std::vector<uint8_t> cipher, plain;
    // Each step passes why on for its reason and a failure ends the chain. The address is assigned
    // only after the last check, so a failure leaves it as it was.
    if (!RsaKey::FromXml(settings.RSAKey, key, &why)) return false;
    if (!DecodeBase64(settings.Encrypted, cipher, &why)) {
        why = "the enciphered address: " + why;
        return false;
    }
    if (!key.Decrypt(cipher, plain, &why)) return false;
    for (uint8_t b : plain) {
        if (b > 0x7F) {
            why = "the deciphered address is not ASCII text";
            return false;
        }
    }
    address.assign(plain.begin(), plain.end());
    return true;
}

bool GetRequest(Shared& s) {
    // Cleared first, so a failure does not leave an earlier address behind.
    s.decrypted.clear();
    std::string address, why;
    if (!Decipher(s.settings, address, why)) {
        const std::string reason = "server address not deciphered: " + why;
        WM_LOG_ERROR("%s", reason.c_str());
        Fail(s, reason);
        return false;
    }
    s.decrypted = std::move(address);
    return true;
}

// No fetch goes out; why is logged once for both routines.
bool Skip(Shared& s, const char* reason) {
    s.off = true;
    if (!s.skipLogged) WM_LOG_INFO("remote version check skipped: %s", reason);
    s.skipLogged = true;
    return false;
}

// Counts a fetch as running for as long as its routine lives, stopped or not.
struct Outstanding {
    explicit Outstanding(Shared& s) : shared(s) { ++shared.pending; }
    ~Outstanding() { --shared.pending; }
    Outstanding(const Outstanding&) = delete;
    Outstanding& operator=(const Outstanding&) = delete;
    // A plain reference is enough: the routine holding this object also holds the shared pointer
    // as a parameter, and a coroutine's locals are destroyed before its parameters.
    Shared& shared;
};

// Deciphers the address and starts the fetch; false when there is nothing to wait for.
bool StartFetch(Shared& s, HttpRequest& request) {
    // The reasons that need no deciphering are tested first. The address is tested for emptiness
    // twice, as a non-empty cipher text may still decipher to nothing.
    if (s.settings.offline) return Skip(s, "offline");
    if (!HttpRequest::Available()) return Skip(s, "this build has no web requests");
    if (s.settings.Encrypted.empty()) return Skip(s, "no server address");
    if (!GetRequest(s)) return false;
    if (s.decrypted.empty()) return Skip(s, "no server address");
    request = HttpRequest::Get(s.decrypted, s.http);
    return true;
}

// The response text, or none after logging the error text.
std::optional<std::string> Answer(Shared& s, const HttpRequest& request) {
    const HttpResult& r = request.Result();
    if (!r.Ok()) {
        Log::Write(r.error);
        Fail(s, r.error);
        return std::nullopt;
    }
    // Says only that an answer came; the text has not been looked at yet.
    s.finished = true;
    return r.body;
}

Routine NicknameUpdate(std::shared_ptr<Shared> s) {
    HttpRequest request;
    if (!StartFetch(*s, request)) co_return;
    // Made after StartFetch has succeeded, so a skipped or failed start is not counted as running.
    Outstanding running(*s);
    while (!request.Done()) co_await WaitFrame{};
    std::optional<std::string> text = Answer(*s, request);
    if (!text) co_return;
    const std::vector<std::string> fields = Fields(*text);
    std::vector<std::string>& names = *s->targets.Names;
    for (const std::string& e : fields) {
        // The version and the address are no names, nor is anything equal to them.
        auto first = std::find(fields.begin(), fields.end(), e) - fields.begin();
        // first is where an equal field first occurs, not where e itself stands. In
        // "1.2,link,Ann,1.2" the last field gets 0 and is passed over, and only Ann is added.
        if (first <= 1) continue;
        // Catches repeats within the answer as well, since the earlier one is in the list by then.
        if (std::find(names.begin(), names.end(), e) != names.end()) continue;
        names.push_back(e);
    }
}

Routine VersionCheck(std::shared_ptr<Shared> s, std::function<void()> openUpdateMenu) {
    HttpRequest request;
    if (!StartFetch(*s, request)) co_return;
    Outstanding running(*s);
    while (!request.Done()) co_await WaitFrame{};
    std::optional<std::string> text = Answer(*s, request);
    // A check that never heard from the server says nothing about being up to date.
    if (!text) co_return;
    const std::vector<std::string> fields = Fields(*text);
    // A text without a second field holds no link, so the check ends with nothing changed.
    if (fields.size() < 2) co_return;
    std::optional<double> mine = ReadDecimal(s->settings.appVersion);
    std::optional<double> newest = ReadDecimal(fields[0]);
    // Both versions must read as numbers before the link is replaced, so a text of some other kind
    // leaves the link from the settings in place.
    if (!mine || !newest) co_return;
    *s->targets.UpdateLink = fields[1];
    // Versions compare as decimal numbers: 1.2 against 1.25 opens the menu, equal ones do not, and
    // 1.10 is the same as 1.1.
    if (*mine < *newest) {
        WM_LOG_INFO("version %s is out (this is %s): opening the update menu", fields[0].c_str(),
                    s->settings.appVersion.c_str());
        if (openUpdateMenu) openUpdateMenu();
    } else {
        Log::Write("Game is up to date.");
    }
}

}  // namespace

RemoteVersion::RemoteVersion(RemoteVersionSettings settings, RemoteVersionTargets targets,
                             HttpOptions http)
    : shared_(std::make_shared<Shared>()) {
    shared_->settings = std::move(settings);
    shared_->targets = targets;
    shared_->http = http;
    // The link from the settings stands until a check brings a newer one.
    if (targets.UpdateLink) *targets.UpdateLink = shared_->settings.UpdateLink;
}

// The wm:: is needed: without it the name would find this method rather than the free function.
bool RemoteVersion::GetRequest() { return wm::GetRequest(*shared_); }

const std::string& RemoteVersion::Decrypted() const { return shared_->decrypted; }

void RemoteVersion::SyncData(Behaviour& instance) {
    instance.scene().routines().Start(&instance, SyncDataBase());
}

// The routine gets its own share of the record, so its data lasts even if this object goes first.
Routine RemoteVersion::SyncDataBase() { return NicknameUpdate(shared_); }

void RemoteVersion::SyncUpdate(std::function<void()> openUpdateMenu, Behaviour& b) {
    b.scene().routines().Start(&b, ISyncUpdate(std::move(openUpdateMenu)));
}

Routine RemoteVersion::ISyncUpdate(std::function<void()> openUpdateMenu) {
    return VersionCheck(shared_, std::move(openUpdateMenu));
}

RemoteState RemoteVersion::State() const {
    // The order of the tests is the order of rank. A running fetch hides earlier results, a
    // failure of either routine outweighs the other's success and stays set, and a skip shows only
    // when neither has ended.
    const Shared& s = *shared_;
    if (s.pending > 0) return RemoteState::Pending;
    if (s.failed) return RemoteState::Failed;
    if (s.finished) return RemoteState::Ok;
    if (s.off) return RemoteState::Off;
    return RemoteState::Idle;
}

const std::string& RemoteVersion::FailureReason() const { return shared_->failure; }

std::string RemoteStateText(const RemoteVersion& remote) {
    switch (remote.State()) {
        case RemoteState::Off:
            return "off";
        // Idle reads the same as Pending: in both no result is known yet.
        case RemoteState::Idle:
        case RemoteState::Pending:
            return "pending";
        case RemoteState::Ok:
            return "ok";
        case RemoteState::Failed:
            return "failed: " + remote.FailureReason();
    }
    return "off";
}

}  // namespace wm
