#pragma once
// Other programs keeping cores busy while one lives: the load of a player's machine that
// builds or encodes beside the game. Each is a process of its own at the usual priority,
// spinning without a pause, and stopped with its owner (even one that dies).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

class BusyMachine {
public:
    explicit BusyMachine(int programs) {
        for (int i = 0; i < programs; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                volatile unsigned long spins = 0;
                for (;;) spins = spins + 1;
            }
            if (child > 0) children_.push_back(child);
        }
    }
    ~BusyMachine() {
        for (const pid_t child : children_) kill(child, SIGKILL);
        for (const pid_t child : children_) waitpid(child, nullptr, 0);
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

    // A load below the core count, as close to it as leaves the game and the window system
    // a core each.
    static int justBelowTheCores() {
        const long cores = sysconf(_SC_NPROCESSORS_ONLN);
        return cores > 2 ? static_cast<int>(cores - 2) : 0;
    }

private:
    std::vector<pid_t> children_;
};
