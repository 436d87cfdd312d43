#pragma once
// What the program runs on, for the few choices that differ between a desktop and a phone.

namespace wm {

// True in an Android build: touch is the only way in there.
bool IsAndroid();

}  // namespace wm
