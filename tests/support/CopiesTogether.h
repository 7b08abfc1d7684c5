#pragma once
// Copies of the game as separate processes that start a step at the same moment: each is
// forked, waits at a gate, then runs `copy(number)`, which ends the process with its status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

// The exit status of each copy, in order; empty (with a test failure) when one could not be
// started or did not exit.
template <class Copy>
std::vector<int> runCopiesTogether(int copies, Copy copy) {
    int gate[2];
    if (pipe(gate) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::vector<pid_t> pids;
    for (int n = 0; n < copies; ++n) {
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(60);  // never outlive a parent that went away
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
            }
            copy(n);
            _exit(0);
        }
        if (pid < 0) ADD_FAILURE() << "cannot fork";
        else pids.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // all go at once
    std::vector<int> statuses;
    for (const pid_t pid : pids) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
            ADD_FAILURE() << "a copy did not exit: " << status;
            continue;
        }
        statuses.push_back(WEXITSTATUS(status));
    }
    if (statuses.size() != static_cast<std::size_t>(copies)) return {};
    return statuses;
}
