// Virtual-key codes: the key numbers the game's tables and Options.cfg use.
#pragma once

#include <cstdint>
#include <string>

namespace vk {
constexpr uint8_t Back = 0x08;
constexpr uint8_t Tab = 0x09;
constexpr uint8_t Return = 0x0D;
constexpr uint8_t Shift = 0x10;
constexpr uint8_t Control = 0x11;
constexpr uint8_t Menu = 0x12;  // Alt
constexpr uint8_t Pause = 0x13;
constexpr uint8_t Capital = 0x14;
constexpr uint8_t Escape = 0x1B;
constexpr uint8_t Space = 0x20;
constexpr uint8_t Prior = 0x21;
constexpr uint8_t Next = 0x22;
constexpr uint8_t End = 0x23;
constexpr uint8_t Home = 0x24;
constexpr uint8_t Left = 0x25;
constexpr uint8_t Up = 0x26;
constexpr uint8_t Right = 0x27;
constexpr uint8_t Down = 0x28;
constexpr uint8_t Insert = 0x2D;
constexpr uint8_t Delete = 0x2E;
constexpr uint8_t Digit0 = 0x30;  // '0' .. '9' are 0x30 .. 0x39
constexpr uint8_t LetterA = 0x41; // 'A' .. 'Z' are 0x41 .. 0x5A
constexpr uint8_t Numpad0 = 0x60; // numeric keypad 0 .. 9 are 0x60 .. 0x69
constexpr uint8_t Multiply = 0x6A;
constexpr uint8_t Add = 0x6B;
constexpr uint8_t Subtract = 0x6D;
constexpr uint8_t Decimal = 0x6E;
constexpr uint8_t Divide = 0x6F;
constexpr uint8_t F1 = 0x70;      // F1 .. F12 are 0x70 .. 0x7B
constexpr uint8_t F10 = 0x79;
constexpr uint8_t NumLock = 0x90;
constexpr uint8_t Scroll = 0x91;
// Punctuation keys, by their place on a US keyboard.
constexpr uint8_t Oem1 = 0xBA;      // ; :
constexpr uint8_t OemPlus = 0xBB;   // = +
constexpr uint8_t OemComma = 0xBC;  // , <
constexpr uint8_t OemMinus = 0xBD;  // - _
constexpr uint8_t OemPeriod = 0xBE; // . >
constexpr uint8_t Oem2 = 0xBF;      // / ?
constexpr uint8_t Oem3 = 0xC0;      // ` ~
constexpr uint8_t Oem4 = 0xDB;      // [ {
constexpr uint8_t Oem5 = 0xDC;      // backslash |
constexpr uint8_t Oem6 = 0xDD;      // ] }
constexpr uint8_t Oem7 = 0xDE;      // ' "
constexpr uint8_t Oem102 = 0xE2;    // the extra key left of Z on European keyboards
} // namespace vk

// Key names as written in replay files: "LEFT", "F1", "A", "7", "OEM_PERIOD".
// Answers -1 for an unknown name (case does not matter).
int KeyCodeFromName(const std::string& name);
// The name of a code, or its decimal number when it has none.
std::string KeyCodeName(uint8_t code);
