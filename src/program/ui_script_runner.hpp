#pragma once
// Runs a UI script (ui_script.hpp) on the program, one step a frame, before anything else of
// the frame looks at the input: what it injects is read that frame as a device's input would
// be. Every action takes one frame; wait N takes N frames, wait-for as many as it waits.
//
// An action the scene cannot do (a button that does not exist or is not shown, an object not
// shown in time, a picture not written) ends the run with the line's number: the run fails.
#include <cstdint>
#include <string>

#include "program/ui_script.hpp"

namespace wm {

class App;

class UiScriptRunner {
  public:
    UiScriptRunner(App& app, UiScript script);

    void Step();
    bool Done() const { return next_ >= script_.actions.size(); }
    bool Failed() const { return failed_; }
    // At the end of the run: false, logged with the line it stopped at, when the script
    // failed or did not get to its end.
    bool Finish();
    // What went wrong, with the line; empty while nothing has.
    const std::string& Error() const { return error_; }

  private:
    void Advance();
    void Fail(const UiAction& a, const std::string& why);
    bool Press(const UiAction& a);
    bool Shown(const std::string& name) const;

    App& app_;
    UiScript script_;
    size_t next_ = 0;
    int64_t spent_ = 0;  // frames the current action has taken
    bool failed_ = false;
    std::string error_;
};

}  // namespace wm
