// Where the game keeps the files it writes: the log, the options, the display
// settings and anything else it remembers about its player.
//
// Run from its build folder or with --data, the game keeps them in its data
// folder (the working directory), as it always has. Installed, it keeps them
// in $XDG_DATA_HOME/burrower2 (by default ~/.local/share/burrower2) and
// writes nothing into its installation.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class CUserFolder {
public:
    // The files live in the working directory: the data folder.
    void UseDataFolder();
    // The files live in folder, which exists and is writable.
    void UseFolder(const std::string& folder);
    // No place can be written: nothing is saved and nothing is read back.
    void UseNothing();

    // The path of the user file `name`; empty when nothing is saved.
    std::string PathOf(const char* name) const;
    // Opens the user file `name` for reading; nullptr when there is none.
    FILE* Open(const char* name) const;
    bool CanSave() const { return mode_ != MODE_NOTHING; }

private:
    enum EMode { MODE_DATA_FOLDER, MODE_FOLDER, MODE_NOTHING };
    EMode mode_ = MODE_DATA_FOLDER;
    std::string folder_;
};

extern CUserFolder g_userFolder;

// The data folder of an installed copy: the folder that lies at
// `dataFromProgram` from the folder of the running program (for example
// "../share/burrower2" from ".../bin"). False when the program does not run
// from an installation, that is when that folder does not exist.
bool FindInstalledData(const char* dataFromProgram, std::string& dataFolder);

// $XDG_DATA_HOME/<application> (an absolute XDG_DATA_HOME only, as the XDG
// base directory rules ask), else $HOME/.local/share/<application>. Creates it and
// its parents (private to the user) when missing and checks that it can be
// written. On failure, `error` says in one line what is wrong.
bool MakeXdgDataFolder(const char* application, std::string& folder, std::string& error);

// Writes the bytes to a fresh file beside `path`, flushes it to the disk and
// renames it over `path`, so that a crash or a full disk never leaves a
// truncated file: on failure the old file stays as it was. A symbolic link at
// `path` is replaced by the file, never written through; a file the user made
// read-only is not replaced.
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size);
