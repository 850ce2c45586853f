// The game's log file. The file is opened for every line and closed again,
// so the log survives a crash up to its last line.
#include "core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>

CLog g_log;

CLog::~CLog() {
    if (IsOpen()) Close();
}

namespace {

// Never through a symbolic link: a link in the log's place could otherwise
// have the game overwrite a file anywhere the player may write.
FILE* OpenNoFollow(const char* fileName, int flags) {
    const int fd = open(fileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, 0644);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "ab");
    if (!file) close(fd);
    return file;
}

// A line's kind for WriteStr: the text up to its first ':', '=' or space, where
// the fixed part of the game's composed lines ends ("FindAnim::not found: x").
uint64_t TextKind(const char* text) {
    uint64_t hash = 1469598103934665603ull;
    for (const char* c = text; *c && *c != ':' && *c != '=' && *c != ' '; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return hash;
}

} // namespace

bool CLog::Admit(int level, uint64_t kind) {
    if (!IsOpen()) return true;
    SRepeat* repeat = nullptr;
    for (int i = 0; i < repeatKinds_ && !repeat; ++i)
        if (repeats_[i].kind == kind) repeat = &repeats_[i];
    if (!repeat) {
        // More kinds than the table holds are not counted.
        if (repeatKinds_ == kRepeatKinds) return true;
        repeat = &repeats_[repeatKinds_++];
        *repeat = SRepeat{kind, 0};
    }
    if (++repeat->count < kRepeatLimit) return true;
    if (repeat->count == kRepeatLimit)
        WriteLine(level, "Log: more lines like the one before are not written");
    return false;
}

bool CLog::Open(const char* fileName) {
    struct stat st;
    if (lstat(fileName, &st) == 0 && S_ISLNK(st.st_mode)) unlink(fileName);
    FILE* file = OpenNoFollow(fileName, O_TRUNC);
    if (!file) return false;
    std::fclose(file);
    discard_ = false;
    name_ = fileName;
    repeatKinds_ = 0;
    Write(loglevel::Info, "Start of log file.");
    return true;
}

void CLog::Discard() {
    name_.clear();
    discard_ = true;
}

void CLog::WriteLine(int level, const char* text) {
    if (discard_) return;
    if (!IsOpen()) {
        if (showMessage)
            showMessage(text);
        else
            std::fprintf(stderr, "%s\n", text);
        return;
    }
    file_ = OpenNoFollow(name_.c_str(), O_APPEND);
    if (!file_) return;
    std::fprintf(file_, "%2d %s\n", level, text);
    std::fclose(file_);
}

void CLog::Write(int level, const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (Admit(level, reinterpret_cast<uintptr_t>(format))) WriteLine(level, buffer);
}

void CLog::WriteStr(int level, const CStr& text) {
    if (Admit(level, TextKind(text.c_str()))) WriteLine(level, text.c_str());
}

void CLog::Close() {
    Write(loglevel::Info, "Log correctly closed");
    name_.clear();
    discard_ = false;
}
