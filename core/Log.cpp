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

} // namespace

bool CLog::Open(const char* fileName) {
    struct stat st;
    if (lstat(fileName, &st) == 0 && S_ISLNK(st.st_mode)) unlink(fileName);
    FILE* file = OpenNoFollow(fileName, O_TRUNC);
    if (!file) return false;
    std::fclose(file);
    discard_ = false;
    name_ = fileName;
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
    WriteLine(level, buffer);
}

void CLog::WriteStr(int level, const CStr& text) {
    WriteLine(level, text.c_str());
}

void CLog::Close() {
    Write(loglevel::Info, "Log correctly closed");
    name_.clear();
    discard_ = false;
}
