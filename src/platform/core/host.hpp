#pragma once
// What the program runs on, for the few choices that differ between a desktop and a phone.

namespace wm {

// True in an Android build: touch is the only way in there.
bool IsAndroid();

// False where ending the program means nothing to the player: a page in a browser tab stays
// open after the game stops, so the game offers no quit of its own there.
bool ProgramCanQuit();

}  // namespace wm
