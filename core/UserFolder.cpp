// The user's files: where they live, and how they are saved safely.
#include "core/UserFolder.h"

#include "core/DataPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Settles where the player's files live and replaces them whole when they are saved. The one
// shared CUserFolder starts out in the data folder until a Use method changes its mode, and PathOf
// turns a name into a path by that mode. FindInstalledData and MakeXdgDataFolder work out folders
// without touching that object. An empty path means nothing is saved: Open gives nullptr for it
// and WriteFileAtomically returns false.
CUserFolder g_userFolder;

void CUserFolder::UseDataFolder() {
    mode_ = MODE_DATA_FOLDER;
    folder_.clear();
}

void CUserFolder::UseFolder(const std::string& folder) {
    mode_ = MODE_FOLDER;
    folder_ = folder;
}

void CUserFolder::UseNothing() {
    mode_ = MODE_NOTHING;
    folder_.clear();
}

std::string CUserFolder::PathOf(const char* name) const {
    switch (mode_) {
    case MODE_DATA_FOLDER: {
        // The name as the data folder spells it, as for every data file.
        std::string resolved;
        // A name that does not resolve gives the same empty path as having no place to save.
        return ResolveDataPath(name, resolved) ? resolved : "";
    }
    case MODE_FOLDER:
        return folder_ + "/" + name;
    case MODE_NOTHING:
        break;
    }
    return "";
}

FILE* CUserFolder::Open(const char* name) const {
    if (mode_ == MODE_DATA_FOLDER) return OpenDataFile(name, "rb");
    const std::string path = PathOf(name);
    return path.empty() ? nullptr : OpenRegularFile(path.c_str(), "rb");
}

namespace {

bool IsFolder(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p, the new folders private to the user.
bool MakeFolders(const std::string& path, std::string& failed, int& error) {
    // Searching from 1 skips the root slash. "/home/a/b" is tried as "/home", "/home/a" and then
    // whole, so each parent exists before its child.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is no failure: another process may create the folder between the test and mkdir.
        if (!part.empty() && !IsFolder(part) && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            failed = part;
            error = errno;
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

} // namespace

bool FindInstalledData(const char* dataFromProgram, std::string& dataFolder) {
    char program[4096];
    // The link gives the program's own path whatever the working directory. readlink adds no NUL,
    // so one byte is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return false;
    program[length] = '\0';
    std::string folder(program);
    // Keeps the last slash: "/opt/bin/game" leaves "/opt/bin/", ready for the relative part.
    folder.erase(folder.rfind('/') + 1);
    folder += dataFromProgram;
    if (!IsFolder(folder)) return false;
    dataFolder = folder;
    return true;
}

bool MakeXdgDataFolder(const char* application, std::string& folder, std::string& error) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && dataHome[0] == '/') {
        folder = std::string(dataHome) + "/" + application;
    } else if (home && home[0] == '/') {
        folder = std::string(home) + "/.local/share/" + application;
    } else {
        error = "neither XDG_DATA_HOME nor HOME names a folder to keep the player's files in";
        return false;
    }
    std::string failed;
    int code = 0;
    if (!MakeFolders(folder, failed, code)) {
        error = "cannot create the folder '" + failed + "': " + std::strerror(code);
        return false;
    }
    // MakeFolders accepts folders that exist already, whatever their permissions. Creating a file
    // in one takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write in the folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size) {
    // A file the user made read-only stays as it is, as if it were opened
    // for writing in place.
    if (path.empty()) return false;
    // A rename needs rights on the folder alone and would replace a read-only file, so the file
    // itself is asked. A missing file passes.
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
    // mkstemp opens a new name exclusively, so a link planted at the
    // temporary name is never followed either.
    std::string fresh = path + ".XXXXXX";
    // mkstemp writes the chosen name into fresh, which the rename and the removal below use. It
    // lies beside the target because a rename cannot cross file systems.
    const int fd = mkstemp(fresh.data());
    if (fd < 0) return false;
    // mkstemp makes the file private to its owner, and the rename would carry that over to the
    // saved file.
    fchmod(fd, 0644);
    const char* next = static_cast<const char*>(bytes);
    size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        // write may take fewer bytes than asked, so the loop goes on from there. A result of 0
        // counts as failure, or it could loop forever.
        ok = written > 0;
        if (ok) {
            next += written;
            left -= static_cast<size_t>(written);
        }
    }
    // The bytes must be on the disk before the rename gives them the real name. The calls stand
    // before "&& ok" so that the file is closed after a failure too.
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(fresh.c_str(), path.c_str()) == 0) return true;
    std::remove(fresh.c_str());
    return false;
}
