// Helpers for the settings editor's tests, which link nothing of the game.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

// The bytes of little-endian 32-bit integers, as config.cfg holds them.
inline std::string Ints(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(static_cast<uint32_t>(v) >> shift);
    return bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A fresh folder inside the test run's scratch folder.
inline std::string MakeScratchDir(const std::string& name) {
    char cwd[4096];
    const std::string base = getcwd(cwd, sizeof cwd) ? cwd : ".";
    std::string path = base + "/" + name;
    for (int n = 2; mkdir(path.c_str(), 0755) != 0; ++n)
        path = base + "/" + name + "-" + std::to_string(n);
    return path;
}
