// Runs the game program as a separate process.
#include "support/GameRun.h"

#include "support/TestFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

bool SGameRun::LogHas(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

SGameRun RunGameRaw(const std::vector<std::string>& arguments) {
    SGameRun run;
    char errName[] = "/tmp/b2stderr-XXXXXX";
    const int errFd = mkstemp(errName);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(errFd, 2);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(B2_GAME_PATH));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(B2_GAME_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    close(errFd);
    run.stderrText = ReadFile(errName);
    unlink(errName);
    return run;
}

SGameRun RunGame(const std::string& dataDir, const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"--data", dataDir, "--headless", "--fast"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    SGameRun run = RunGameRaw(all);
    run.dataDir = dataDir;
    run.log = ReadLines(dataDir + "/LogFile.log");
    return run;
}

std::string BuiltDataDir() {
    return B2_DATA_DIR;
}

std::string LinkedDataDir() {
    const std::string dir = MakeScratchDir("data");
    if (DIR* built = opendir(B2_DATA_DIR)) {
        while (const dirent* entry = readdir(built)) {
            const std::string name = entry->d_name;
            if (name == "." || name == ".." || name == "LogFile.log" || name == "Options.cfg")
                continue;
            if (symlink((std::string(B2_DATA_DIR) + "/" + name).c_str(),
                        (dir + "/" + name).c_str()) != 0)
                break;
        }
        closedir(built);
    }
    return dir;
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
    std::sort(names.begin(), names.end());
    return names;
}
