// Small helpers for tests: scratch folders, whole files, log lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A fresh folder under the test run's scratch folder.
std::string MakeScratchDir(const std::string& name);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The values as little-endian 32-bit integers, as config.cfg holds them.
std::string Ints(std::initializer_list<int32_t> values);
// The bytes compressed with gzip, as the data folder keeps its pictures.
void WriteGzipFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<std::string> ReadLines(const std::string& path);
// The lines of the game's log in the working directory.
std::vector<std::string> LogLines();
bool LogHas(const std::string& line);
int LogCount(const std::string& line);
// Opens a fresh LogFile.log in the working directory.
void ResetLog();

// Pixels of the game's deep panel blue (the level card, the levels menu's
// band of keys, a solution's label) in a rectangle of a 640 x 480
// screenshot, top row first; -1 when it cannot be read.
int PanelBluePixels(const std::string& png, int x0, int y0, int x1, int y1);

// The bytes of an uncompressed TGA header followed by pixel bytes of one value.
std::vector<uint8_t> MakeTga(int width, int height, int bpp, size_t pixelBytes,
                             uint8_t fill = 0xFF);

// Makes a fresh folder the working directory (the game's data folder) for
// the life of the object, with a fresh log in it.
class CScratchFolder {
public:
    explicit CScratchFolder(const std::string& name);
    ~CScratchFolder();
    const std::string& Path() const { return path_; }

private:
    std::string previous_;
    std::string path_;
};
