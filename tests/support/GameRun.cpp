// Runs the game program as a separate process.
#include "support/GameRun.h"

#include "core/UserFolder.h"

#include "support/TestFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <algorithm>

// The game is launched here as a child process, and its exit code, error text and log are gathered
// in an SGameRun. RunGame puts the data folder and the headless options in front of the caller's
// arguments and goes through RunGameRaw, which spawns the program, waits for it and reads the
// captured errors; the log is filled in by RunGame alone. LinkedDataDir supplies a folder such
// runs can write to, and LogHas looks for one whole line of the log.
bool SGameRun::LogHas(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

namespace {

// Waits for the game; past the limit (0: none) it is ended as an alarm would.
int WaitForGame(pid_t pid, unsigned limitSeconds) {
    if (limitSeconds > 0) {
        // A pidfd becomes readable when its process ends, so poll can wait for that with a time
        // limit, which waitpid lacks. If none can be opened, the limit is not applied.
        const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        pollfd ended = {pidFd, POLLIN, 0};
        // Zero from poll means the time ran out; a limit of 5 waits 5000 milliseconds.
        if (pidFd >= 0 && poll(&ended, 1, static_cast<int>(limitSeconds) * 1000) == 0)
            kill(pid, SIGALRM);
        if (pidFd >= 0) close(pidFd);
    }
    int status = 0;
    // The child has to be collected even after the kill, and a signal arriving meanwhile must not
    // end the wait early.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // This follows the shell's convention: a run ended by SIGALRM, 14 on Linux, gives 142.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

// Spawned, not forked: a fork of a sanitized test program copies its huge
// shadow mappings, which cost more than the game's own start.
SGameRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, unsigned limitSeconds) {
    SGameRun run;
    char errName[] = "/tmp/b2stderr-XXXXXX";
    const int errFd = mkstemp(errName);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> names;
    for (const std::string& change : environment)
        names.push_back(change.substr(0, change.find('=')));
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(names.begin(), names.end(), name) == names.end()) envp.push_back(*variable);
    }
    for (const std::string& change : environment)
        if (change.find('=') != std::string::npos)
            envp.push_back(const_cast<char*>(change.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDWR, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_RDWR, 0);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    run.exitCode = spawned == 0 ? WaitForGame(pid, limitSeconds) : 127;
    close(errFd);
    run.stderrText = ReadFile(errName);
    unlink(errName);
    return run;
}

SGameRun RunGameRaw(const std::vector<std::string>& arguments, unsigned limitSeconds) {
    return RunProgram(B2_GAME_PATH, arguments, {}, limitSeconds);
}

SGameRun RunGame(const std::string& dataDir, const std::vector<std::string>& arguments,
                 unsigned limitSeconds) {
    std::vector<std::string> all = {"--data", dataDir, "--headless", "--fast"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    SGameRun run = RunGameRaw(all, limitSeconds);
    run.dataDir = dataDir;
    run.log = ReadLines(dataDir + "/LogFile.log");
    return run;
}

std::string BuiltDataDir() {
    return B2_DATA_DIR;
}

namespace {

// Hard links, not symbolic ones: the game refuses a link that leads out of
// its data folder. A copy where the two folders lie on different disks.
void LinkTree(const std::string& from, const std::string& to) {
    DIR* dir = opendir(from.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The player's files a tool's run left in the built data are not
        // the data: a test starts without them.
        bool players = false;
        for (const userfiles::SUserFile& file : userfiles::kAll)
            players = players || name == file.name;
        if (players) continue;
        const std::string source = from + "/" + name, target = to + "/" + name;
        struct stat st;
        if (stat(source.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            mkdir(target.c_str(), 0755);
            LinkTree(source, target);
        } else if (link(source.c_str(), target.c_str()) != 0) {
            WriteFile(target, ReadFile(source));
        }
    }
    closedir(dir);
}

} // namespace

std::string LinkedDataDir() {
    const std::string dir = MakeScratchDir("data");
    LinkTree(B2_DATA_DIR, dir);
    return dir;
}

std::string InstalledCopy() {
    const std::string prefix = MakeScratchDir("installed");
    const std::string bin = prefix + "/bin", program = bin + "/burrower2";
    mkdir(bin.c_str(), 0755);
    WriteFile(program, ReadFile(B2_GAME_PATH));
    chmod(program.c_str(), 0755);
    // The data lies where the program looks for it, "../share/burrower2".
    std::string data = bin + "/" + B2_DATA_FROM_PROGRAM;
    for (size_t slash = data.find('/', bin.size() + 1); slash != std::string::npos;
         slash = data.find('/', slash + 1))
        mkdir(data.substr(0, slash).c_str(), 0755);
    rename(LinkedDataDir().c_str(), data.c_str());
    return program;
}

std::string ReplayOf(const std::string& level) {
    const std::string source = __FILE__;
    return source.substr(0, source.rfind("/tests/support/")) + "/tests/replays/" + level + ".keys";
}

int LastFrame(const std::string& timeline) {
    int last = 0;
    for (const std::string& line : ReadLines(timeline)) {
        int frame = 0;
        if (std::sscanf(line.c_str(), "%d", &frame) == 1) last = std::max(last, frame);
    }
    return last;
}

std::vector<std::string> ContentLevels() {
    std::vector<std::string> names;
    if (DIR* dir = opendir((BuiltDataDir() + "/Levels").c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting keeps the result the same between runs.
    std::sort(names.begin(), names.end());
    return names;
}
