// PNG files of screenshots, contact sheets and the desktop icons.
#pragma once

#include <cstdint>
#include <vector>

// Writes 8-bit RGB rows, top row first. False when the file cannot be written.
bool WritePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb);
// The same with an alpha channel: 8-bit RGBA rows, straight alpha, top row first.
bool WritePngRgba(const char* path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads a PNG written by WritePng (8-bit RGB, no interlace) back, top row first.
bool ReadPng(const char* path, int& width, int& height, std::vector<uint8_t>& rgb);
