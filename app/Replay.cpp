// Key timelines and the recorder.
#include "app/Replay.h"

#include <sys/stat.h>

#include "core/DataPath.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

std::string TooLarge(const std::string& fileName) {
    return fileName + ": larger than " + std::to_string(CKeyTimeline::kMaxBytes >> 20) +
           " MB, too large for a key timeline";
}

// A word of a bad line as an error shows it: a few dozen characters at most
// and control characters as '?', so that a damaged file can neither flood
// the terminal nor send it escape sequences.
std::string Quoted(const std::string& word) {
    constexpr size_t kShown = 32;
    size_t end = std::min(word.size(), kShown);
    // Not inside a UTF-8 character.
    if (end < word.size())
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
    std::string shown = "'";
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        shown += c < 0x20 || c == 0x7F ? '?' : word[i];
    }
    return shown + (end < word.size() ? "...'" : "'");
}

} // namespace

bool CKeyTimeline::Load(const char* path, std::string& error) {
    // Only a regular file: a folder would play as no keys at all, a FIFO
    // would stall the game.
    FILE* file = OpenRegularFile(path, "rb");
    struct stat st;
    if (!file || fstat(fileno(file), &st) != 0) {
        if (file) std::fclose(file);
        error = std::string(path) + ": cannot be read";
        return false;
    }
    // Measured before anything is read, so that a huge file costs nothing;
    // the reading stops at the bound too, should the file grow meanwhile.
    std::string text;
    bool tooLarge = static_cast<uint64_t>(st.st_size) > kMaxBytes;
    char chunk[1 << 16];
    for (size_t got = 0; !tooLarge && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
        tooLarge = text.size() > kMaxBytes;
    }
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) {
        error = TooLarge(path);
        return false;
    }
    if (readFailed) {
        error = std::string(path) + ": cannot be read";
        return false;
    }
    return Parse(text, path, error);
}

bool CKeyTimeline::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    events_.clear();
    next_ = 0;
    hasSeed_ = false;
    if (text.size() > kMaxBytes) {
        error = TooLarge(fileName);
        return false;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::istringstream lines(text.substr(start));
    std::string line;
    int lineNumber = 0;
    bool seenEvent = false;
    int eventsInFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.size() > kMaxLineLength) {
            error = fileName + ":" + std::to_string(lineNumber) + ": longer than " +
                    std::to_string(kMaxLineLength) + " characters";
            return false;
        }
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
            error = where + "expected 'down' or 'up', found " + Quoted(parts[1]);
            return false;
        }
        long long code = 0;
        int key = ParseNumber(parts[2], code) ? (code <= 255 ? static_cast<int>(code) : -1)
                                              : KeyCodeFromName(parts[2]);
        if (key < 0) {
            error = where + "unknown key " + Quoted(parts[2]);
            return false;
        }
        event.key = static_cast<uint8_t>(key);
        if (!events_.empty() && event.frame < events_.back().frame) {
            error = where + "frames must not go backwards";
            return false;
        }
        eventsInFrame =
            !events_.empty() && event.frame == events_.back().frame ? eventsInFrame + 1 : 1;
        if (eventsInFrame > kMaxEventsPerFrame) {
            error = where + "more than " + std::to_string(kMaxEventsPerFrame) +
                    " events in frame " + std::to_string(event.frame);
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
