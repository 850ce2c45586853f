// Key names for replay files.
#include "platform/KeyCodes.h"

#include <cctype>
#include <cstdio>

namespace {

// Translates key names to virtual-key codes and back. Letters, digits, function keys and keypad
// digits are worked out from their code ranges; the other keys are looked up in kNames, which
// serves both directions. Both functions try the ranges first, so a new key outside them needs
// only a row in the table.
struct SKeyName {
    const char* name;
    uint8_t code;
};

// Names must be in capitals, because the lookup compares them with upper-cased input. The first
// match wins in either direction.
const SKeyName kNames[] = {
    {"BACK", vk::Back},          {"TAB", vk::Tab},
    {"RETURN", vk::Return},      {"SHIFT", vk::Shift},
    {"CONTROL", vk::Control},    {"PAUSE", vk::Pause},
    {"CAPITAL", vk::Capital},    {"ESCAPE", vk::Escape},
    {"SPACE", vk::Space},        {"PRIOR", vk::Prior},
    {"NEXT", vk::Next},          {"END", vk::End},
    {"HOME", vk::Home},          {"LEFT", vk::Left},
    {"UP", vk::Up},              {"RIGHT", vk::Right},
    {"DOWN", vk::Down},          {"INSERT", vk::Insert},
    {"DELETE", vk::Delete},      {"MULTIPLY", vk::Multiply},
    {"ADD", vk::Add},            {"SUBTRACT", vk::Subtract},
    {"DECIMAL", vk::Decimal},    {"DIVIDE", vk::Divide},
    {"NUMLOCK", vk::NumLock},    {"SCROLL", vk::Scroll},
    {"OEM_1", vk::Oem1},         {"OEM_PLUS", vk::OemPlus},
    {"OEM_COMMA", vk::OemComma}, {"OEM_MINUS", vk::OemMinus},
    {"OEM_PERIOD", vk::OemPeriod}, {"OEM_2", vk::Oem2},
    {"OEM_3", vk::Oem3},         {"OEM_4", vk::Oem4},
    {"OEM_5", vk::Oem5},         {"OEM_6", vk::Oem6},
    {"OEM_7", vk::Oem7},         {"OEM_102", vk::Oem102},
};

std::string Upper(const std::string& text) {
    std::string out = text;
    // The cast to unsigned char is needed: toupper is undefined for negative char values other
    // than EOF.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

int KeyCodeFromName(const std::string& name) {
    const std::string upper = Upper(name);
    if (upper.size() == 1) {
        const char c = upper[0];
        // The codes of letters and digits equal their ASCII values, so the character is the
        // answer.
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= '0' && c <= '9') return c;
    }
    // "F12" builds n = 1, then 12, and gives 0x70 + 12 - 1 = 0x7B; "F0" and "F13" give -1. A lone
    // "F" has already been answered as the letter. No table name of two or three characters starts
    // with F, so returning early hides none.
    if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
        int n = 0;
        for (size_t i = 1; i < upper.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(upper[i]))) return -1;
            n = n * 10 + (upper[i] - '0');
        }
        if (n >= 1 && n <= 12) return vk::F1 + n - 1;
        return -1;
    }
    // "NUMPAD7" gives 0x67. "NUMLOCK" is also seven characters long, but fails the prefix test and
    // goes on to the table.
    if (upper.size() == 7 && upper.compare(0, 6, "NUMPAD") == 0 && std::isdigit(static_cast<unsigned char>(upper[6])))
        return vk::Numpad0 + (upper[6] - '0');
    for (const SKeyName& entry : kNames)
        if (upper == entry.name) return entry.code;
    return -1;
}

std::string KeyCodeName(uint8_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    if (code >= vk::F1 && code < vk::F1 + 12) return "F" + std::to_string(code - vk::F1 + 1);
    if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9) return "NUMPAD" + std::to_string(code - vk::Numpad0);
    for (const SKeyName& entry : kNames)
        if (entry.code == code) return entry.name;
    // vk::Menu, for one, has no row and comes out as "18".
    return std::to_string(code);
}
