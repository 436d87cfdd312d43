/*
 * Reads the options from a JSON file in the data folder and writes them back. Loading ends in
 * usable options whatever the file holds: the parser returns a text saying what is wrong, and any
 * such text sends the loader to the defaults after it has tried to move the file aside. The parsed
 * object travels with the options and saving starts from it, so keys not handled here go round
 * unchanged.
 */
#include "program/program_options.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/log.hpp"
#include "platform/files/atomic_file.hpp"

namespace wm {

namespace {

// Empty when the text holds options this version understands; otherwise what is wrong.
std::string Parse(const std::string& text, ProgramOptions& out) {
    // With exceptions off, bad JSON, an empty file included, gives a discarded value to test for.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) return "it is not JSON";
    if (!j.is_object()) return "it is not a JSON object";
    // A missing key leaves the default; one of the wrong type, null included, refuses the whole
    // file.
    if (auto it = j.find("steering"); it != j.end()) {
        if (!it->is_string()) return "\"steering\" is not a text";
        std::optional<SteeringMode> mode = SteeringModeFromName(it->get<std::string>());
        if (!mode) return "\"steering\" is neither \"follow\" nor \"direction\"";
        out.steering = *mode;
    }
    out.file = std::move(j);
    return {};
}

}  // namespace

ProgramOptions LoadProgramOptions(const std::string& dataDir) {
    const std::string path = dataDir + "/" + kOptionsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::string problem;
    ProgramOptions loaded;
    // A folder of that name stays where it is: only a file that fails to read or parse is moved
    // aside.
    if (!std::filesystem::is_regular_file(path, ec)) {
        WM_LOG_WARN("%s is not a file; the default options are used", path.c_str());
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    problem = in.bad() || !in.is_open() ? "it cannot be read" : Parse(text.str(), loaded);
    if (problem.empty()) return loaded;

    const std::string aside = path + ".bad";
    std::filesystem::rename(path, aside, ec);
    if (ec)
        WM_LOG_WARN("%s: %s; the default options are used (the file stays: %s)", path.c_str(),
                    problem.c_str(), ec.message().c_str());
    else
        WM_LOG_WARN("%s: %s; the default options are used and the file is kept as %s", path.c_str(),
                    problem.c_str(), aside.c_str());
    return {};
}

bool SaveProgramOptions(const std::string& dataDir, const ProgramOptions& options,
                        std::string* why) {
    // Setting "steering" on the object as read replaces that one value; the other keys keep their
    // order and content.
    nlohmann::ordered_json j =
        options.file.is_object() ? options.file : nlohmann::ordered_json::object();
    j["steering"] = SteeringModeName(options.steering);
    const std::string text = j.dump(2) + "\n";
    return WriteFileAtomically(dataDir + "/" + kOptionsFileName, text.data(), text.size(), why);
}

}  // namespace wm
