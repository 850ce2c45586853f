// The game's log file: one line per message, "%2d %s".
#pragma once

#include "core/Str.h"

#include <cstdint>
#include <string>

class CLog {
public:
    ~CLog();
    // Creates or empties the file and writes "Start of log file.".
    bool Open(const char* fileName);
    // Appends one line; before Open and after Close the text goes to a message box.
    void Write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Writes the text as it stands, never as a format.
    void WriteStr(int level, const CStr& text);
    void Close();
    // No file can be written: lines are dropped until the next Open (the
    // player was told once why).
    void Discard();
    bool IsOpen() const { return !name_.empty(); }
    // Each kind of line (its fixed text) is written at most kRepeatLimit
    // times, then once a notice, then not until the counts start again: a
    // damaged file that names a missing picture in every record must not
    // flood the log. The world starts the counts again at each level.
    static constexpr int kRepeatLimit = 1000;
    void RestartRepeatCounts() { repeatKinds_ = 0; }

    // Where text goes before Open and after Close: the game shows it in a
    // message box; until one is set it goes to stderr.
    void (*showMessage)(const char* text) = nullptr;

private:
    void WriteLine(int level, const char* text);
    // False once a kind has had its lines; the line at the limit becomes the notice.
    bool Admit(int level, uint64_t kind);

    struct SRepeat {
        uint64_t kind;
        int count;
    };
    static constexpr int kRepeatKinds = 64;
    SRepeat repeats_[kRepeatKinds] = {};
    int repeatKinds_ = 0;

    FILE* file_ = nullptr;
    std::string name_;
    bool discard_ = false;
};

extern CLog g_log;

// The log levels of the game.
namespace loglevel {
constexpr int Diagnostic = 2;
constexpr int Survivable = 3;
constexpr int Info = 4;
constexpr int Loaded = 8;
constexpr int NotLoaded = 10;
constexpr int BadTexture = 13;
constexpr int TextureNotSent = 14;
constexpr int Ready = 16;
constexpr int ExtensionSupported = 17;
constexpr int ExtensionMissing = 18;
constexpr int TableFull = 22;
constexpr int NotFound = 25;
} // namespace loglevel
