#pragma once
// A small scene that shows the engine at work: glowing balls drifting over the arena floor and
// the frame-rate readout.
namespace wm {
class App;
void BuildDemoScene(App& app);
}  // namespace wm
