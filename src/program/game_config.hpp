#pragma once
// The game's name to the shell: the window's title, the first word of every run's log line,
// the data folder (~/.local/share/wrigglemoor) and the log file in it. Everything else in the
// configuration keeps the shell's defaults until the command line says otherwise.
#include "platform/app/app.hpp"

namespace wm {

AppConfig GameAppConfig();

}  // namespace wm
