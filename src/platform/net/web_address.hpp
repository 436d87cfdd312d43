#pragma once
#include <string_view>

namespace wm {

// An address a browser may be given or fetched: http:// or https:// (any case), a host, and
// no space or control character. Addresses can come from a server, so nothing else (file:,
// javascript:, data:, a program's own scheme) is ever opened or fetched.
bool IsWebAddress(std::string_view address);

}  // namespace wm
