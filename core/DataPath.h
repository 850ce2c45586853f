// Data paths as the data files write them ("Levels\level01.lvl"), resolved
// inside the data folder (the working directory) without regard to case.
#pragma once

#include <cstdio>
#include <string>

// The on-disk path for a data path, with '/' separators and each part
// matched without regard to letter case. Parts that do not exist keep their
// spelling. Answers false for a path that would leave the data folder: an
// absolute path, a drive letter, a ".." part, or a symbolic link that leads
// outside it.
bool ResolveDataPath(const char* path, std::string& resolved);

// fopen for reading data paths; nullptr when the path is refused, cannot be
// opened or is no regular file (a folder, a FIFO, a device).
FILE* OpenDataFile(const char* path, const char* mode);
// The same for a path as it stands on disk, outside the data folder's rules.
FILE* OpenRegularFile(const char* path, const char* mode);
// Whether path is a regular file, for readers that open it themselves (a
// FIFO would stall them at the open).
bool IsRegularFile(const std::string& path);
