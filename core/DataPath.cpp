// Case-insensitive data paths kept inside the data folder.
#include "core/DataPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<std::string> SplitParts(const char* path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path;; ++p) {
        if (*p == '\\' || *p == '/' || *p == '\0') {
            if (!part.empty() && part != ".") parts.push_back(part);
            part.clear();
            if (*p == '\0') break;
        } else {
            part += *p;
        }
    }
    return parts;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The directory entry of dir that matches name without regard to case.
std::string MatchInDirectory(const std::string& dir, const std::string& name) {
    const std::string direct = dir.empty() ? name : dir + "/" + name;
    if (Exists(direct)) return name;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return name;
    std::string found = name;
    while (const dirent* entry = readdir(d)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// Whether the deepest part of path that exists lies, links followed, in the
// data folder: a link in a level pack must not lead the game to read a file
// anywhere else.
bool StaysInDataFolder(const std::string& path) {
    char folder[PATH_MAX];
    if (!realpath(".", folder)) return false;
    std::string existing = path;
    struct stat st;
    while (!existing.empty() && stat(existing.c_str(), &st) != 0) {
        const size_t slash = existing.rfind('/');
        existing = slash == std::string::npos ? "" : existing.substr(0, slash);
    }
    if (existing.empty()) return true;
    char real[PATH_MAX];
    if (!realpath(existing.c_str(), real)) return false;
    const size_t length = std::strlen(folder);
    if (length == 1) return true; // the data folder is "/"
    return std::strncmp(real, folder, length) == 0 && (real[length] == '/' || real[length] == 0);
}

} // namespace

bool ResolveDataPath(const char* path, std::string& resolved) {
    resolved.clear();
    if (!path || !*path) return false;
    if (path[0] == '/' || path[0] == '\\') return false;
    if (((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
        path[1] == ':')
        return false;
    const std::vector<std::string> parts = SplitParts(path);
    if (parts.empty()) return false;
    for (const std::string& part : parts)
        if (part == "..") return false;
    for (const std::string& part : parts) {
        const std::string match = MatchInDirectory(resolved, part);
        resolved = resolved.empty() ? match : resolved + "/" + match;
    }
    return StaysInDataFolder(resolved);
}

FILE* OpenDataFile(const char* path, const char* mode) {
    std::string resolved;
    if (!ResolveDataPath(path, resolved)) return nullptr;
    return OpenRegularFile(resolved.c_str(), mode);
}

FILE* OpenRegularFile(const char* path, const char* mode) {
    // Opened without waiting, so that a FIFO in a file's place cannot stall
    // the game; only a regular file counts (a folder would read as an empty
    // file, a FIFO or a device as anything).
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, mode);
    if (!file) close(fd);
    return file;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
