#ifndef KELO_UTIL_TESTSUPPORT_CHILDPROCESS_H
#define KELO_UTIL_TESTSUPPORT_CHILDPROCESS_H

// A test's child process: what it writes to a pipe, and how it ended. For tests that change
// what only a process of its own may change (limits, capabilities, a fault hook) or that run
// a program. Each call stands alone; nothing is shared.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace kelo {
namespace testsupport {

struct ChildRun {
    // As waitpid tells it; -1 when the child could not start.
    int waitStatus;
    std::string output;
};

// The exit status as a shell tells it: 128 plus the signal for a child that was killed.
inline int exitStatusOf(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Runs child in a child process with the write end of a pipe, which it is to write to and
// then leave through _exit or exec; what it wrote, and its wait status.
inline ChildRun runInChild(const std::function<void(int)>& child) {
    ChildRun run{-1, ""};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        child(pipeEnds[1]);
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    if (pid > 0) {
        waitpid(pid, &run.waitStatus, 0);
    }
    return run;
}

}  // namespace testsupport
}  // namespace kelo

#endif
