// Small helpers for tests.
#include "support/TestFiles.h"

#include "core/Png.h"

#include <zlib.h>

#include "core/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

// Tests get their folders, files and log through these helpers. CScratchFolder makes a new folder,
// moves the working directory into it and reopens the log there; its destructor moves back and
// starts a new log in the old folder. LogLines, LogHas and LogCount open LogFile.log by its
// relative name, so they follow whichever folder is current.
std::string MakeScratchDir(const std::string& name) {
    char cwd[4096];
    const std::string base = getcwd(cwd, sizeof cwd) ? cwd : ".";
    std::string path = base + "/" + name;
    // mkdir both tests and claims the name, so repeated calls for "data" give data, data-2,
    // data-3.
    for (int n = 2; mkdir(path.c_str(), 0755) != 0; ++n)
        path = base + "/" + name + "-" + std::to_string(n);
    return path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A missing file and an empty one both come back as an empty string.
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::string Ints(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(static_cast<uint32_t>(v) >> shift);
    return bytes;
}

void WriteGzipFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    gzFile file = gzopen(path.c_str(), "wb9");
    if (!file) return;
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    // A last line without a newline still counts, and a closing newline adds no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LogLines() {
    return ReadLines("LogFile.log");
}

bool LogHas(const std::string& line) {
    return LogCount(line) > 0;
}

int LogCount(const std::string& line) {
    const std::vector<std::string> lines = LogLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void ResetLog() {
    if (g_log.IsOpen()) g_log.Close();
    g_log.Open("LogFile.log");
}

std::vector<uint8_t> MakeTga(int width, int height, int bpp, size_t pixelBytes, uint8_t fill) {
    std::vector<uint8_t> bytes(18, 0);
    // In a TGA header, type 3 is uncompressed greyscale and type 2 uncompressed true colour.
    bytes[2] = bpp == 8 ? 3 : 2;
    // Sizes are stored low byte first: a width of 300 becomes 44, 1.
    bytes[12] = static_cast<uint8_t>(width);
    bytes[13] = static_cast<uint8_t>(width >> 8);
    bytes[14] = static_cast<uint8_t>(height);
    bytes[15] = static_cast<uint8_t>(height >> 8);
    bytes[16] = static_cast<uint8_t>(bpp);
    // The pixel length isn't derived from the size, so a test can make a picture shorter or longer
    // than its header says. The fill touches just the new bytes, not the header.
    bytes.resize(18 + pixelBytes, fill);
    return bytes;
}

CScratchFolder::CScratchFolder(const std::string& name) {
    char cwd[4096];
    // The old folder has to be noted before chdir, as the destructor returns to it.
    previous_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    path_ = MakeScratchDir(name);
    if (chdir(path_.c_str()) != 0) return;
    ResetLog();
}

CScratchFolder::~CScratchFolder() {
    if (chdir(previous_.c_str()) != 0) return;
    ResetLog();
}

int PanelBluePixels(const std::string& png, int x0, int y0, int x1, int y1) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    if (!ReadPng(png.c_str(), width, height, rgb) || width != 640 || height != 480) return -1;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * 640 + x) * 3];
            count += p[2] > p[0] + 40 && p[2] > p[1] + 30 && p[0] < 80 ? 1 : 0;
        }
    return count;
}
