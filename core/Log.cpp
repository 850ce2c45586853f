// The game's log file. The file is opened for every line and closed again,
// so the log survives a crash up to its last line.
#include "core/Log.h"

#include <cstdarg>

CLog g_log;

CLog::~CLog() {
    if (IsOpen()) Close();
}

bool CLog::Open(const char* fileName) {
    FILE* file = std::fopen(fileName, "wb");
    if (!file) return false;
    std::fclose(file);
    name_ = fileName;
    Write(loglevel::Info, "Start of log file.");
    return true;
}

void CLog::WriteLine(int level, const char* text) {
    if (!IsOpen()) {
        if (showMessage)
            showMessage(text);
        else
            std::fprintf(stderr, "%s\n", text);
        return;
    }
    file_ = std::fopen(name_.c_str(), "ab");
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
}
