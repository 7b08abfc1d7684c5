#pragma once
// A child program for the end-to-end tests: started with extra environment, stopped (SIGTERM,
// then SIGKILL) when the handle goes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class Process {
public:
    Process(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
            const std::string& output = "/dev/null") {
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            std::string s = *e;
            // An inherited variable that env also names is dropped, so the child never sees two
            // values for it.
            if (!env.count(s.substr(0, s.find('=')))) envStrings.push_back(s);
        }
        for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
        std::vector<char*> args, envs;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // These pointers borrow from envStrings, so it must be complete first: growing it later
        // could move the strings.
        for (auto& e : envStrings) envs.push_back(e.data());
        envs.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order added, so stderr joins stdout after that is redirected to
        // the output file.
        posix_spawn_file_actions_adddup2(&io, 1, 2);
        if (posix_spawnp(&pid_, args[0], &io, nullptr, args.data(), envs.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&io);
    }
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Asks the program to quit; true when it exited by itself with status 0 within the time.
    bool stop(std::chrono::milliseconds patience = std::chrono::milliseconds(5000)) {
        if (pid_ <= 0) return exitedCleanly_;
        ::kill(pid_, SIGTERM);
        return wait(patience);
    }

    bool wait(std::chrono::milliseconds patience) {
        if (pid_ <= 0) return exitedCleanly_;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        int status = 0;
        // With a patience of zero the loop never polls and the child is killed at once.
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Forgetting the pid keeps the destructor from signalling a number the system may
                // have reused.
                pid_ = -1;
                exitedCleanly_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                return exitedCleanly_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be caught, so this blocking wait just collects the child and leaves no
        // zombie.
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exitedCleanly_ = false;
        return false;
    }

    // A program found gone is reaped once: stop() then never signals a number since reused.
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        const pid_t reaped = waitpid(pid_, &status, WNOHANG);
        if (reaped == 0) return true;
        exitedCleanly_ = reaped == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return false;
    }

private:
    pid_t pid_ = -1;
    bool exitedCleanly_ = false;
};

// Runs a command to its end and returns what it printed (first line trimmed).
inline std::string capture(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, pipe.get())) out += buf;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    // Inner line breaks stay: "a\nb \n" gives "a\nb".
    return out;
}
