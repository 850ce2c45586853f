// Key timelines: replays that drive the key table frame by frame, and the
// recorder that writes what a person played in the same format.
//
// Format: an optional first line "seed S", then one event per line,
// "FRAME down KEY" or "FRAME up KEY", KEY a name such as LEFT or F1 or a
// decimal virtual-key code. '#' starts a comment. Frames count from 1.
// A UTF-8 byte-order mark before the first line is skipped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct SKeyEvent {
    int frame = 0;
    bool down = false;
    uint8_t key = 0;
};

class CKeyTimeline {
public:
    // Far above any real timeline (the longest winning replay is 20 KB of
    // lines under 120 characters, with at most two events in a frame),
    // these keep a damaged or hostile file from costing time and memory.
    static constexpr size_t kMaxBytes = 4 << 20;
    static constexpr size_t kMaxLineLength = 400;
    // The recorder writes at most one event per key in a frame.
    static constexpr int kMaxEventsPerFrame = 256;

    // Reads a timeline; on a bad line, error names the file and the line.
    bool Load(const char* path, std::string& error);
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    // Applies the events of frame to the key table, in file order.
    void Apply(int frame, uint8_t keyDown[256]);
    bool HasSeed() const { return hasSeed_; }
    uint32_t Seed() const { return seed_; }
    const std::vector<SKeyEvent>& Events() const { return events_; }

private:
    std::vector<SKeyEvent> events_;
    size_t next_ = 0;
    bool hasSeed_ = false;
    uint32_t seed_ = 0;
};

class CKeyRecorder {
public:
    ~CKeyRecorder();
    bool Open(const char* path, uint32_t seed);
    // Writes the keys that changed since the last capture as events of frame.
    void Capture(int frame, const uint8_t keyDown[256]);
    // False when anything could not be written (a full disk).
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }

private:
    FILE* file_ = nullptr;
    bool ok_ = true;
    uint8_t last_[256] = {};
};
