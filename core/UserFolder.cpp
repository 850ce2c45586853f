// The user's files: where they live, and how they are saved safely.
#include "core/UserFolder.h"

#include "core/DataPath.h"

#include <dirent.h>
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

EUserKind UserKindOf(const char* name) {
    for (const userfiles::SUserFile& file : userfiles::kAll)
        if (std::strcmp(file.name, name) == 0) return file.kind;
    return USER_DATA;
}

void CUserFolder::UseDataFolder() {
    dataFolder_ = true;
    for (std::string& folder : folders_) folder.clear();
}

void CUserFolder::UseFolder(EUserKind kind, const std::string& folder) {
    if (dataFolder_) UseNothing();
    folders_[kind] = folder;
}

void CUserFolder::UseNothing() {
    dataFolder_ = false;
    for (std::string& folder : folders_) folder.clear();
}

void CUserFolder::StopSavingBeside(const char* name) {
    if (dataFolder_) {
        UseNothing();
        return;
    }
    const std::string lost = folders_[UserKindOf(name)];
    if (lost.empty()) return;
    for (std::string& folder : folders_)
        if (folder == lost) folder.clear();
}

std::string CUserFolder::PathOf(const char* name) const {
    if (dataFolder_) {
        // The name as the data folder spells it, as for every data file.
        std::string resolved;
        return ResolveDataPath(name, resolved) ? resolved : "";
    }
    const std::string& folder = folders_[UserKindOf(name)];
    return folder.empty() ? "" : folder + "/" + name;
}

FILE* CUserFolder::Open(const char* name) const {
    if (dataFolder_) return OpenDataFile(name, "rb");
    const std::string path = PathOf(name);
    return path.empty() ? nullptr : OpenRegularFile(path.c_str(), "rb");
}

bool CUserFolder::ReadTextLines(const char* name, size_t maxBytes,
                                std::vector<std::string>& lines) const {
    lines.clear();
    FILE* file = Open(name);
    if (!file) return true;
    std::string text(maxBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    if (text.size() > maxBytes) return false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') lines.push_back(std::move(line));
    }
    return true;
}

bool CUserFolder::CanSave() const {
    if (dataFolder_) return true;
    for (const std::string& folder : folders_)
        if (!folder.empty()) return true;
    return false;
}

bool CUserFolder::Save(const char* name, const void* bytes, size_t size) {
    const std::string path = PathOf(name);
    if (path.empty()) return false;
    if (WriteFileAtomically(path, bytes, size)) return true;
    const int error = errno;
    for (const std::string& told : toldFailed_)
        if (told == name) return false;
    toldFailed_.push_back(name);
    if (saveFailed_) saveFailed_(name, path, error);
    return false;
}

std::vector<SMovedFile> CUserFolder::MoveFilesLeftIn(const std::string& oldFolder) const {
    std::vector<SMovedFile> moved;
    if (dataFolder_ || oldFolder.empty()) return moved;
    for (const userfiles::SUserFile& file : userfiles::kAll) {
        SMovedFile move{file.name, oldFolder + "/" + file.name, PathOf(file.name), ""};
        // A kind that is not saved keeps its old file for a start that can.
        if (move.to.empty() || move.to == move.from) continue;
        const EMove result = MoveFileOnce(move.from, move.to, move.error);
        if (result != EMove::Nothing) moved.push_back(move);
    }
    return moved;
}

std::vector<std::string> CUserFolder::RemoveStaleTemporaries() const {
    // Every folder is searched for the temporaries of every file: an older
    // version saved them all in one folder.
    std::vector<std::string> names;
    for (const userfiles::SUserFile& file : userfiles::kAll) {
        names.push_back(file.name);
        // In the data folder a file keeps the spelling it was found with,
        // and so does its temporary.
        const std::string path = PathOf(file.name);
        const std::string spelt = path.substr(path.rfind('/') + 1);
        if (!spelt.empty() && spelt != file.name) names.push_back(spelt);
    }
    std::vector<std::string> folders;
    if (dataFolder_) folders.push_back(".");
    for (const std::string& folder : folders_) {
        bool seen = folder.empty();
        for (const std::string& other : folders) seen = seen || other == folder;
        if (!seen) folders.push_back(folder);
    }
    std::vector<std::string> removed;
    for (const std::string& folder : folders)
        for (std::string& path : RemoveStaleTemporariesIn(folder, names))
            removed.push_back(std::move(path));
    return removed;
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

// The name mkstemp makes of `name` + ".XXXXXX": six of its letters and digits.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    if (entry.size() != name.size() + 7 || entry.compare(0, name.size(), name) != 0 ||
        entry[name.size()] != '.')
        return false;
    for (size_t i = name.size() + 1; i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// The bytes go to a fresh file beside `path` with the given permissions,
// which is then renamed over `path`.
bool ReplaceWithFreshFile(const std::string& path, const void* bytes, size_t size, mode_t mode) {
    // mkstemp opens a new name exclusively, so a link planted at the
    // temporary name is never followed either.
    std::string fresh = path + ".XXXXXX";
    const int fd = mkstemp(fresh.data());
    if (fd < 0) return false;
    fchmod(fd, mode);
    const char* next = static_cast<const char*>(bytes);
    size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (ok) {
            next += written;
            left -= static_cast<size_t>(written);
        }
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(fresh.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    std::remove(fresh.c_str());
    errno = error;
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    FILE* file = OpenRegularFile(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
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

bool XdgFolder(EUserKind kind, const char* application, std::string& folder, std::string& error) {
    struct SBase {
        const char* variable;
        const char* underHome;
    };
    static constexpr SBase kBases[USER_KINDS] = {{"XDG_CONFIG_HOME", "/.config/"},
                                                 {"XDG_STATE_HOME", "/.local/state/"},
                                                 {"XDG_DATA_HOME", "/.local/share/"}};
    const SBase& base = kBases[kind];
    const char* xdgHome = std::getenv(base.variable);
    const char* home = std::getenv("HOME");
    if (xdgHome && xdgHome[0] == '/') {
        folder = std::string(xdgHome) + "/" + application;
    } else if (home && home[0] == '/') {
        folder = std::string(home) + base.underHome + application;
    } else {
        error = std::string("neither ") + base.variable +
                " nor HOME names a folder to keep the player's files in";
        return false;
    }
    return true;
}

bool MakeXdgFolder(EUserKind kind, const char* application, std::string& folder,
                   std::string& error) {
    if (!XdgFolder(kind, application, folder, error)) return false;
    std::string failed;
    int code = 0;
    if (!MakeFolders(folder, failed, code)) {
        error = "cannot create the folder '" + failed + "': " + std::strerror(code);
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write in the folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

EMove MoveFileOnce(const std::string& from, const std::string& to, std::string& error) {
    struct stat old, there;
    if (lstat(from.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return EMove::Nothing;
    // The file at the new place is the newer one, whatever it holds.
    if (lstat(to.c_str(), &there) == 0) return EMove::Nothing;
    if (std::rename(from.c_str(), to.c_str()) == 0) return EMove::Moved;
    if (errno != EXDEV) {
        error = std::strerror(errno);
        return EMove::Failed;
    }
    // A copy that could not then be removed would be moved again at every
    // start, over the file the player has since changed.
    const std::string oldFolder = from.substr(0, from.rfind('/') + 1);
    if (access(oldFolder.empty() ? "." : oldFolder.c_str(), W_OK | X_OK) != 0) {
        error = std::strerror(errno);
        return EMove::Failed;
    }
    std::string bytes;
    if (!ReadWholeFile(from, bytes)) {
        error = std::strerror(errno);
        return EMove::Failed;
    }
    if (!ReplaceWithFreshFile(to, bytes.data(), bytes.size(), old.st_mode & 0777)) {
        error = std::strerror(errno);
        return EMove::Failed;
    }
    if (unlink(from.c_str()) != 0) {
        error = std::string("copied, but the old file stays: ") + std::strerror(errno);
        return EMove::Failed;
    }
    return EMove::Moved;
}

std::vector<std::string> RemoveStaleTemporariesIn(const std::string& folder,
                                                  const std::vector<std::string>& names) {
    std::vector<std::string> found;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = readdir(dir)) {
        bool ours = false;
        for (const std::string& name : names) ours = ours || IsTemporaryOf(entry->d_name, name);
        if (ours) found.push_back(folder == "." ? entry->d_name : folder + "/" + entry->d_name);
    }
    closedir(dir);
    std::vector<std::string> removed;
    for (const std::string& path : found) {
        // Never a link, a folder or a file of another user that happens to
        // bear such a name.
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
            unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    return removed;
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size) {
    // A file the user made read-only stays as it is, as if it were opened
    // for writing in place.
    if (path.empty()) return false;
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) return false;
    return ReplaceWithFreshFile(path, bytes, size, 0644);
}
