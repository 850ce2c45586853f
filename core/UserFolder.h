// Where the game keeps the files it writes: the log, the options, the display
// settings and anything else it remembers about its player.
//
// Run from its build folder or with --data, the game keeps them all in its
// data folder (the working directory), as it always has. Installed, it keeps
// each kind in the XDG base folder for it and writes nothing into its
// installation: the settings in $XDG_CONFIG_HOME/burrower2 (~/.config), the
// log in $XDG_STATE_HOME/burrower2 (~/.local/state) and the records of play
// in $XDG_DATA_HOME/burrower2 (~/.local/share).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The kinds of files the game writes, sorted as the XDG base directory rules
// sort them: what the player chose, what may be lost, what should not be.
enum EUserKind { USER_CONFIG, USER_STATE, USER_DATA, USER_KINDS };

// The files the game writes, listed once: the folder each goes to, and which
// temporaries left beside them are the game's own.
namespace userfiles {

inline constexpr const char* kOptions = "Options.cfg";
inline constexpr const char* kSettings = "config.cfg";
inline constexpr const char* kLog = "LogFile.log";
inline constexpr const char* kProgress = "Progress.txt";
inline constexpr const char* kRecords = "Records.txt";

struct SUserFile {
    const char* name;
    EUserKind kind;
};
inline constexpr SUserFile kAll[] = {{kOptions, USER_CONFIG},
                                     {kSettings, USER_CONFIG},
                                     {kLog, USER_STATE},
                                     {kProgress, USER_DATA},
                                     {kRecords, USER_DATA}};

} // namespace userfiles

// The kind of the user file `name`; a name not in the list is a record of play.
EUserKind UserKindOf(const char* name);

// One of the game's files that an older version left where it kept every file.
struct SMovedFile {
    std::string name, from, to;
    std::string error; // empty when it was moved
};

class CUserFolder {
public:
    // The files live in the working directory: the data folder.
    void UseDataFolder();
    // The files of `kind` live in folder, which exists and is writable; with
    // an empty folder they are neither saved nor read back.
    void UseFolder(EUserKind kind, const std::string& folder);
    // No place can be written: nothing is saved and nothing is read back.
    void UseNothing();
    // The folder that holds `name` turned out not to be writable: nothing
    // kept there is saved any more, whatever its kind.
    void StopSavingBeside(const char* name);

    // The path of the user file `name`; empty when it is not saved.
    std::string PathOf(const char* name) const;
    // Opens the user file `name` for reading; nullptr when there is none.
    FILE* Open(const char* name) const;
    // The lines of the text file `name` that say something: without their
    // line ends, blank lines and "#" comments left out. Empty when there is
    // no file; false (and no lines) when it is longer than maxBytes, which
    // no file of the game's is.
    bool ReadTextLines(const char* name, size_t maxBytes, std::vector<std::string>& lines) const;
    // Whether any file is saved at all.
    bool CanSave() const;
    // Whether the files live in the data folder (run from a build or with --data).
    bool InDataFolder() const { return dataFolder_; }

    // Called the first time saving each file fails, with its name, its path
    // and the reason (an errno value), so that the player hears of it once;
    // the game installs one that tells it on stderr.
    using FSaveFailed = void (*)(const char* name, const std::string& path, int error);
    void OnSaveFailed(FSaveFailed told) { saveFailed_ = told; }
    // Writes the user file `name` whole (WriteFileAtomically). False when it
    // is not saved at all, or when the save failed, which is then told.
    bool Save(const char* name, const void* bytes, size_t size);

    // Moves each of the game's files found in oldFolder to the folder of its
    // kind, unless that folder has one already (see MoveFileOnce). Answers
    // the files moved or that could not be.
    std::vector<SMovedFile> MoveFilesLeftIn(const std::string& oldFolder) const;
    // Removes, in every folder the files live in, the temporaries of saves
    // that never finished (see RemoveStaleTemporariesIn). Answers their paths.
    std::vector<std::string> RemoveStaleTemporaries() const;

private:
    bool dataFolder_ = true;
    std::string folders_[USER_KINDS];
    FSaveFailed saveFailed_ = nullptr;
    // The files whose failed save was told already.
    std::vector<std::string> toldFailed_;
};

extern CUserFolder g_userFolder;

// The data folder of an installed copy: the folder that lies at
// `dataFromProgram` from the folder of the running program (for example
// "../share/burrower2" from ".../bin"). False when the program does not run
// from an installation, that is when that folder does not exist.
bool FindInstalledData(const char* dataFromProgram, std::string& dataFolder);

// The XDG base folder of `kind` with <application> under it:
// $XDG_CONFIG_HOME, $XDG_STATE_HOME or $XDG_DATA_HOME when it is an absolute
// path (as the XDG base directory rules ask), else $HOME/.config,
// $HOME/.local/state or $HOME/.local/share. On failure, `error` says in one
// line what is wrong.
bool XdgFolder(EUserKind kind, const char* application, std::string& folder, std::string& error);
// The same folder, created with its parents (private to the user) when
// missing, and checked that it can be written.
bool MakeXdgFolder(EUserKind kind, const char* application, std::string& folder,
                   std::string& error);

enum class EMove { Nothing, Moved, Failed };
// Moves the regular file at `from` to `to` when nothing is at `to` yet: a
// rename, or between file systems a copy to a fresh file beside `to` that is
// renamed into place before `from` is removed. Nothing when there is no
// regular file at `from` or something is at `to`; Failed with `error` when
// the file stays where it was.
EMove MoveFileOnce(const std::string& from, const std::string& to, std::string& error);

// Removes from folder the temporaries a save interrupted by a kill left
// behind: regular files of the user named exactly one of `names`, a dot and
// six letters or digits (what mkstemp puts in place of "XXXXXX"). Nothing
// else is touched. Answers the paths removed.
std::vector<std::string> RemoveStaleTemporariesIn(const std::string& folder,
                                                  const std::vector<std::string>& names);

// Writes the bytes to a fresh file beside `path`, flushes it to the disk and
// renames it over `path`, so that a crash or a full disk never leaves a
// truncated file: on failure the old file stays as it was. A symbolic link at
// `path` is replaced by the file, never written through; a file the user made
// read-only is not replaced.
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size);
