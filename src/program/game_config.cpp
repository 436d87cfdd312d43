/*
 * Fills an AppConfig with the game's name, data folder and log file.
 */
#include "program/game_config.hpp"

namespace wm {

AppConfig GameAppConfig() {
    AppConfig cfg;
    cfg.name = "Wrigglemoor";
    cfg.dataFolderName = "wrigglemoor";
    cfg.logFileName = "wrigglemoor.log";
    return cfg;
}

}  // namespace wm
