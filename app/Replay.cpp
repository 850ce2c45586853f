// Key timelines and the recorder.
#include "app/Replay.h"

#include <sys/stat.h>

#include "platform/KeyCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Turns the text of a timeline into a list of key events, plays that list into a key table, and
// records changes of a key table as such text. Parse stops at the first bad line and accepts only
// frame numbers that never fall. Apply relies on that order: it walks the list with one cursor
// that only moves forward, so it must be called with rising frames. Capture compares each table
// with the one before and writes just the differences.
bool ParseNumber(const std::string& text, long long& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtoll reports overflow only through errno, which it never clears itself.
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0;
}

} // namespace

bool CKeyTimeline::Load(const char* path, std::string& error) {
    // A folder opens as an empty stream: it would play as no keys at all.
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = std::string(path) + ": cannot be read";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string(path) + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// On failure the events read before the bad line stay in the list, so a caller must heed the
// result.
bool CKeyTimeline::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    events_.clear();
    next_ = 0;
    hasSeed_ = false;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool seenEvent = false;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty()) continue;
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        long long number = 0;
        if (parts[0] == "seed") {
            if (parts.size() != 2 || !ParseNumber(parts[1], number) || number > 0xFFFFFFFFLL) {
                error = where + "expected 'seed S' with S from 0 to 4294967295";
                return false;
            }
            if (seenEvent || hasSeed_) {
                error = where + "the seed line must come before the first event";
                return false;
            }
            hasSeed_ = true;
            seed_ = static_cast<uint32_t>(number);
            continue;
        }
        // The upper limit is the largest 32-bit int, so the cast below loses nothing.
        if (parts.size() != 3 || !ParseNumber(parts[0], number) || number < 1 ||
            number > 0x7FFFFFFF) {
            error = where + "expected 'FRAME down KEY' or 'FRAME up KEY' with FRAME from 1";
            return false;
        }
        SKeyEvent event;
        event.frame = static_cast<int>(number);
        if (parts[1] == "down")
            event.down = true;
        else if (parts[1] != "up") {
            error = where + "expected 'down' or 'up', found '" + parts[1] + "'";
            return false;
        }
        long long code = 0;
        // Digits are taken as a key code: 65 is key 65, while 300 gives -1 and is refused without
        // a name lookup.
        int key = ParseNumber(parts[2], code) ? (code <= 255 ? static_cast<int>(code) : -1)
                                              : KeyCodeFromName(parts[2]);
        if (key < 0) {
            error = where + "unknown key '" + parts[2] + "'";
            return false;
        }
        event.key = static_cast<uint8_t>(key);
        // Equal frames pass, since several keys can change in one frame.
        if (!events_.empty() && event.frame < events_.back().frame) {
            error = where + "frames must not go backwards";
            return false;
        }
        events_.push_back(event);
        seenEvent = true;
    }
    return true;
}

// Events of skipped frames are dropped, not applied late: with events at frames 3, 5 and 5, a
// first call for frame 5 passes over the first and applies the other two.
void CKeyTimeline::Apply(int frame, uint8_t keyDown[256]) {
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    while (next_ < events_.size() && events_[next_].frame == frame) {
        keyDown[events_[next_].key] = events_[next_].down ? 1 : 0;
        ++next_;
    }
}

CKeyRecorder::~CKeyRecorder() {
    Close();
}

bool CKeyRecorder::Open(const char* path, uint32_t seed) {
    Close();
    file_ = std::fopen(path, "wb");
    if (!file_) return false;
    ok_ = true;
    // With all keys taken as up, a key already held at the first capture is written as down.
    std::fill(std::begin(last_), std::end(last_), 0);
    // A failed seed line does not fail Open; it is kept in ok_ and comes out through Close.
    ok_ = std::fprintf(file_, "seed %u\n", seed) > 0 && std::fflush(file_) == 0;
    return true;
}

void CKeyRecorder::Capture(int frame, const uint8_t keyDown[256]) {
    if (!file_) return;
    bool wrote = false;
    for (int code = 0; code < 256; ++code) {
        const uint8_t now = keyDown[code] ? 1 : 0;
        if (now == last_[code]) continue;
        last_[code] = now;
        // The write stands before ok_ in the condition, so later events are still tried after a
        // failure, yet ok_ stays false.
        ok_ = std::fprintf(file_, "%d %s %s\n", frame, now ? "down" : "up",
                           KeyCodeName(static_cast<uint8_t>(code)).c_str()) > 0 &&
              ok_;
        wrote = true;
    }
    // Keep what was played so far even if the game is killed.
    if (wrote) ok_ = std::fflush(file_) == 0 && ok_;
}

// May be called repeatedly: with no file open it returns the last result again.
bool CKeyRecorder::Close() {
    if (!file_) return ok_;
    // fclose writes out what is still buffered, so it can fail too, and it runs whatever ok_
    // holds.
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}
