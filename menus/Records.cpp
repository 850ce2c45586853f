// "Records.txt": a line a level won, "time score lives-lost date name", the
// time in frames and the name last, as the levels menu lists it.
#include "menus/Records.h"

#include "core/Log.h"
#include "core/UserFolder.h"
#include "menus/MenuLevels.h"

#include <charconv>
#include <cstdio>
#include <cstring>

CRecords g_records;

namespace {

constexpr const char* kHeading =
    "# The Burrower 2: the records of the levels won: frames, score, lives lost, date, level\n";
// Far more than the menu can list: a longer file is not the game's.
constexpr size_t kMaxBytes = 64 * 1024;
constexpr size_t kMaxRecords = MenuLevels::kWorlds * SMenuWorld::kMaxLevels;
// A player starts a level with five lives and finds few more: a larger
// count is a damaged line.
constexpr int32_t kMaxLivesLost = 1000;

// The next field of line from at, up to a space; false when there is none.
bool NextField(const std::string& line, size_t& at, std::string_view& field) {
    if (at >= line.size()) return false;
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    field = std::string_view(line).substr(at, end - at);
    at = end + 1;
    return !field.empty();
}

bool ReadNumber(std::string_view field, int32_t least, int32_t most, int32_t& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && value >= least &&
           value <= most;
}

// One line of the file, whole, or false.
bool ReadRecord(const std::string& line, SLevelRecord& record) {
    size_t at = 0;
    std::string_view time, score, lives, date;
    if (!NextField(line, at, time) || !NextField(line, at, score) || !NextField(line, at, lives) ||
        !NextField(line, at, date) || at >= line.size())
        return false;
    const std::string dateText(date);
    if (!ReadNumber(time, 1, INT32_MAX, record.timeFrames) ||
        !ReadNumber(score, 0, INT32_MAX, record.score) ||
        !ReadNumber(lives, 0, kMaxLivesLost, record.livesLost) || !IsRecordDate(dateText.c_str()))
        return false;
    std::memcpy(record.date, dateText.c_str(), sizeof record.date);
    record.level = line.substr(at);
    return true;
}

} // namespace

bool IsRecordDate(const char* date) {
    if (!date || std::strlen(date) != 10) return false;
    for (int i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) return false;
    }
    return true;
}

void CRecords::Load() {
    records_.clear();
    ++changes_;
    std::vector<std::string> lines;
    if (!g_userFolder.ReadTextLines(userfiles::kRecords, kMaxBytes, lines)) {
        g_log.Write(loglevel::Survivable, "Records.txt is damaged");
        return;
    }
    for (const std::string& line : lines) {
        if (records_.size() >= kMaxRecords) break;
        SLevelRecord record;
        if (!ReadRecord(line, record)) continue;
        const SMenuLevel* level = g_menuLevels.FindLevel(record.level.c_str(), nullptr);
        if (!level || Find(level->levelFile.c_str())) continue;
        record.level = level->levelFile.c_str();
        records_.push_back(record);
    }
}

const SLevelRecord* CRecords::Find(const char* levelFile) const {
    for (const SLevelRecord& record : records_)
        if (record.level == levelFile) return &record;
    return nullptr;
}

SLevelRecord* CRecords::RecordOf(const char* levelFile) {
    return const_cast<SLevelRecord*>(Find(levelFile));
}

SRecordsFallen CRecords::Win(const char* levelPath, int32_t timeFrames, int32_t score,
                             int32_t livesLost, const char* date) {
    SRecordsFallen fallen;
    if (!remember || !IsRecordDate(date)) return fallen;
    const SMenuLevel* level = g_menuLevels.FindLevel(MenuLevelName(levelPath).c_str(), nullptr);
    if (!level) return fallen;
    SLevelRecord* record = RecordOf(level->levelFile.c_str());
    if (!record) {
        records_.push_back(SLevelRecord());
        record = &records_.back();
        record->level = level->levelFile.c_str();
        fallen = {true, true, true};
    } else {
        fallen.time = timeFrames < record->timeFrames;
        fallen.score = score > record->score;
        fallen.lives = livesLost < record->livesLost;
    }
    if (!fallen.Any()) return fallen;
    if (fallen.time) record->timeFrames = timeFrames;
    if (fallen.score) record->score = score;
    if (fallen.lives) record->livesLost = livesLost;
    std::memcpy(record->date, date, sizeof record->date);
    ++changes_;
    g_log.Write(loglevel::Info, "New record for %s: %d frames, score %d, %d lives lost",
                record->level.c_str(), record->timeFrames, record->score, record->livesLost);
    Save();
    return fallen;
}

void CRecords::Save() const {
    std::string text = kHeading;
    char fields[64];
    for (const SLevelRecord& record : records_) {
        std::snprintf(fields, sizeof fields, "%d %d %d %s ", record.timeFrames, record.score,
                      record.livesLost, record.date);
        text += fields + record.level + "\n";
    }
    if (!g_userFolder.Save(userfiles::kRecords, text.data(), text.size()))
        g_log.Write(loglevel::Survivable, "CRecords::Save failed");
}
