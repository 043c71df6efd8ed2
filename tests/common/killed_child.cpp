/*
 * Forks, lets the child work and then raise SIGKILL on itself, while the parent waits and checks
 * that this signal ended it.
 */
#include "common/killed_child.hpp"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test {

void runInKilledChild(const std::function<void()>& work) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        work();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

} // namespace test
