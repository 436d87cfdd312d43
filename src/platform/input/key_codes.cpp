/*
 * Converts between SDL scancodes and the engine's keys in both directions, through two arrays
 * indexed directly by the code or by the key. Both arrays are filled together from the lists of
 * runs and single keys when a lookup first needs them, and are only read afterwards. Entries that
 * no list names keep their zero value, which is Key::Unknown in one array and SDL_SCANCODE_UNKNOWN
 * in the other.
 */
#include "platform/input/key_codes.hpp"

#include <SDL_scancode.h>

#include <array>

namespace wm {

namespace {

struct KeyCode {
    Key key;
    SDL_Scancode code;
};

// SDL numbers the letters, the digits and the function keys in runs; the rest one by one.
constexpr KeyCode kSingles[] = {
    {Key::Num0, SDL_SCANCODE_0},
    {Key::Return, SDL_SCANCODE_RETURN},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE},
    {Key::Tab, SDL_SCANCODE_TAB},
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Insert, SDL_SCANCODE_INSERT},
    {Key::Delete, SDL_SCANCODE_DELETE},
    {Key::Home, SDL_SCANCODE_HOME},
    {Key::End, SDL_SCANCODE_END},
    {Key::PageUp, SDL_SCANCODE_PAGEUP},
    {Key::PageDown, SDL_SCANCODE_PAGEDOWN},
    {Key::Left, SDL_SCANCODE_LEFT},
    {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Up, SDL_SCANCODE_UP},
    {Key::Down, SDL_SCANCODE_DOWN},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT},
    {Key::RightShift, SDL_SCANCODE_RSHIFT},
    {Key::LeftCtrl, SDL_SCANCODE_LCTRL},
    {Key::RightCtrl, SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, SDL_SCANCODE_LALT},
    {Key::RightAlt, SDL_SCANCODE_RALT},
};

// A stretch where the Key enumerators and SDL's codes both rise by one per step, so reordering Key
// inside a run breaks the mapping. With {Key::Num1, SDL_SCANCODE_1, 9}, i = 2 pairs Num3 with
// SDL_SCANCODE_3.
struct Run {
    Key first;
    SDL_Scancode firstCode;
    int count;
};
constexpr Run kRuns[] = {
    {Key::A, SDL_SCANCODE_A, 26},
    {Key::Num1, SDL_SCANCODE_1, 9},  // SDL puts 0 after 9
    {Key::F1, SDL_SCANCODE_F1, 12},
};

struct Tables {
    std::array<Key, SDL_NUM_SCANCODES> keys{};
    std::array<int, static_cast<size_t>(Key::Count)> codes{};
    Tables() {
        auto put = [this](Key k, int code) {
            keys[static_cast<size_t>(code)] = k;
            codes[static_cast<size_t>(k)] = code;
        };
        for (const Run& r : kRuns)
            for (int i = 0; i < r.count; ++i)
                put(static_cast<Key>(static_cast<int>(r.first) + i), r.firstCode + i);
        for (const KeyCode& k : kSingles) put(k.key, k.code);
    }
};

// A function-local static is built once, on the first call, even if several threads arrive
// together.
const Tables& Get() {
    static const Tables t;
    return t;
}

}  // namespace

Key KeyFromScancode(int scancode) {
    // Checked before the cast, since a negative int would become a huge index.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return Key::Unknown;
    return Get().keys[static_cast<size_t>(scancode)];
}

int ScancodeOfKey(Key key) {
    auto i = static_cast<size_t>(key);
    return i < Get().codes.size() ? Get().codes[i] : SDL_SCANCODE_UNKNOWN;
}

}  // namespace wm
