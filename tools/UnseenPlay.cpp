#include "tools/UnseenPlay.h"

#include "app/Application.h"
#include "app/Game.h"
#include "app/SetFile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/UserFolder.h"
#include "engine/Input.h"
#include "platform/System.h"

#include <csignal>
#include <cstring>

bool BeginUnseenPlay(const char* levelFile, uint32_t seed) {
    // The player's records and levels reached are not the tool's to keep:
    // it plays on the built data folder, which the tests link.
    g_userFolder.UseNothing();
    if (!PlatformInit(true)) return false;
    // SDL turns a stop asked for from outside into an event the tools never
    // read: a run bounded by `timeout` must end when its time is up.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // As the game starts: the seed first, then the log, settings and input.
    SeedRandom(seed);
    g_log.Open("LogFile.log");
    CSetFile settings;
    settings.Load("config.cfg");
    g_input.Init();
    g_input.Disable();
    SAutomation automation;
    automation.fast = true;
    automation.skipSingleCopyCheck = true;
    automation.unseen = true;
    g_app.Automate(automation);
    std::strncpy(g_game.levelFile, levelFile, sizeof g_game.levelFile - 1);
    g_game.InstallStates({GS_START_GAME});
    if (g_app.Create(settings.width, settings.height, settings.bpp, settings.fullScreen != 0) != 1)
        return false;
    // Nobody looks: the levels step without their pictures.
    g_game.frameSeen = false;
    return true;
}

void EndUnseenPlay() {
    g_app.Shutdown();
    PlatformShutdown();
    g_log.Close();
}
