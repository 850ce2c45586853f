// Message boxes through SDL; headless runs print them instead of waiting.
#include "platform/MessageBox.h"

#include "platform/System.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>

namespace {

// Shows a modal box through SDL and turns the pressed button into an EMsgAnswer, falling back on a
// default answer when no box can be shown. PlatformMessageBox settles that default first, since
// both the headless path and a failed SDL call return it.
Uint32 IconFlags(EMsgIcon icon) {
    switch (icon) {
    case EMsgIcon::Exclamation: return SDL_MESSAGEBOX_WARNING;
    case EMsgIcon::Stop: return SDL_MESSAGEBOX_ERROR;
    case EMsgIcon::None: break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

// While a dialog waits, nothing reads the event queue that SDL turns the
// signals into: a stop asked for from outside ends the game at once (it is
// writing nothing then), as it would have ended without SDL's handlers.
void EndOnSignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class CSignalsEndTheGame {
public:
    CSignalsEndTheGame() {
        struct sigaction ends {};
        ends.sa_handler = EndOnSignal;
        sigemptyset(&ends.sa_mask);
        sigaction(SIGINT, &ends, &interrupt_);
        sigaction(SIGTERM, &ends, &terminate_);
    }
    ~CSignalsEndTheGame() {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGTERM, &terminate_, nullptr);
    }

private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

} // namespace

EMsgAnswer PlatformMessageBox(const char* caption, const char* text, EMsgButtons buttons,
                              EMsgIcon icon) {
    const EMsgAnswer defaultAnswer = buttons == EMsgButtons::YesNo ? EMsgAnswer::Yes : EMsgAnswer::Ok;
    if (PlatformIsHeadless()) {
        std::fprintf(stderr, "[message box] %s: %s [%s]\n", caption, text,
                     defaultAnswer == EMsgAnswer::Yes ? "Yes" : "OK");
        return defaultAnswer;
    }
    SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
    };
    SDL_MessageBoxData data{};
    data.flags = IconFlags(icon);
    data.title = caption;
    data.message = text;
    data.buttons = buttons == EMsgButtons::YesNo ? yesNo : ok;
    data.numbuttons = buttons == EMsgButtons::YesNo ? 2 : 1;
    int pressed = -1;
    CSignalsEndTheGame signalsEndTheGame;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No way to ask (no dialog can be shown): a question is told on
        // stderr with the answer taken; callers tell their own failures.
        if (buttons == EMsgButtons::YesNo) std::fprintf(stderr, "%s: %s [Yes]\n", caption, text);
        return defaultAnswer;
    }
    if (buttons == EMsgButtons::Ok) return EMsgAnswer::Ok;
    return pressed == 1 ? EMsgAnswer::Yes : EMsgAnswer::No;
}
