// One running copy per user.
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

TEST(SingleInstance, ASecondCopyIsRefusedAndKnocksOnTheFirst) {
    const std::string name = "b2-test-" + std::to_string(getpid());
    ASSERT_TRUE(PlatformClaimSingleInstance(name.c_str()));
    EXPECT_FALSE(PlatformServiceSingleInstance());

    const pid_t child = fork();
    if (child == 0) {
        PlatformReleaseSingleInstance(); // a new process holds no claim of its own
        _exit(PlatformClaimSingleInstance(name.c_str()) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy must be refused";
    EXPECT_TRUE(PlatformServiceSingleInstance()) << "the first copy hears the knock";

    PlatformReleaseSingleInstance();
    // Once the first copy is gone, a new one may run.
    EXPECT_TRUE(PlatformClaimSingleInstance(name.c_str()));
    PlatformReleaseSingleInstance();
}
