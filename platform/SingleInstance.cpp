// One copy per user, through a socket in the abstract namespace: the kernel
// frees its name when the owning process ends, so a crash leaves nothing stale.
#include "platform/SingleInstance.h"

#include "platform/Window.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

int g_listener = -1;

socklen_t InstanceAddress(sockaddr_un& address, const char* name) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: an abstract name, private to this user by its uid.
    const int n =
        std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "%s-%u",
                      name ? name : "Pimbo2-The-Burrower-2", static_cast<unsigned>(getuid()));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

} // namespace

bool PlatformClaimSingleInstance(const char* name) {
    if (g_listener >= 0) return true; // claimed already
    sockaddr_un address;
    const socklen_t length = InstanceAddress(address, name);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return true; // no way to tell: let this copy run
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 4) == 0) {
        g_listener = fd;
        return true;
    }
    close(fd);
    // Another copy holds the name: knock, so that it comes to the front.
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client >= 0) {
        if (connect(client, reinterpret_cast<sockaddr*>(&address), length) == 0) {
            const char knock = 'R';
            (void)!write(client, &knock, 1);
        }
        close(client);
    }
    return false;
}

bool PlatformServiceSingleInstance() {
    if (g_listener < 0) return false;
    const int client = accept4(g_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    close(client);
    PlatformRaiseWindow();
    return true;
}

void PlatformReleaseSingleInstance() {
    if (g_listener >= 0) close(g_listener);
    g_listener = -1;
}
