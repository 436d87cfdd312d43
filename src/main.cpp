#include <CLI/CLI.hpp>

#include "platform/app/app.hpp"

int main(int argc, char** argv) {
    wm::AppConfig cfg;
    CLI::App cli{"Wrigglemoor"};
    cli.parse(argc, argv);
    wm::App app(cfg);
    if (!app.Start()) return 1;
    return app.Run();
}
