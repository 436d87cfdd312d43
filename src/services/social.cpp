/*
 * Keeps the settings in force and the address opener in two function-local statics, each built on
 * first use, so links work before the program has set either.
 */
#include "services/social.hpp"

#include <utility>

#include "platform/core/log.hpp"

namespace wm {

namespace {
ServiceSettings& Current() {
    static ServiceSettings settings = DefaultServiceSettings();
    return settings;
}
MSocial::Opener& CurrentOpener() {
    static MSocial::Opener open = &LogAddressToOpen;
    return open;
}
}  // namespace

const ServiceSettings& MSocial::Settings() { return Current(); }
void MSocial::Use(const ServiceSettings& settings) { Current() = settings; }

void MSocial::SetOpener(Opener open) {
    // An empty function is replaced by the logging opener, since calling it in Open would throw.
    CurrentOpener() = open ? std::move(open) : Opener(&LogAddressToOpen);
}

void MSocial::Open(const std::string& address) { CurrentOpener()(address); }

void LogAddressToOpen(const std::string& address) {
    WM_LOG_INFO("open in a browser: %s", address.c_str());
}

}  // namespace wm
