#pragma once
// A private virtual X server (Xvfb) on a display number no other server holds, for the life
// of the object: the windowed game's tests and benchmarks run on it.

#include <cstdio>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/integration/Process.h"

class VirtualDisplay {
public:
    // `screen` as Xvfb takes it: the window comes out 85% of its height, in portrait.
    explicit VirtualDisplay(const std::string& screen = "1080x1700") {
        // A server this folder's files do not show may hold a number: one outside a chroot
        // shares its abstract socket. Xvfb then stops at once, and the next number is tried.
        int number = 70 + getpid() % 200;
        for (int attempt = 0; attempt < 20; ++attempt, ++number) {
            if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            char name[16];  // GCC 12 warns of an overlapping copy in ":" + std::to_string(number)
            std::snprintf(name, sizeof name, ":%d", number);
            name_ = name;
            server_ = std::make_unique<Process>(
                std::vector<std::string>{"Xvfb", name_, "-screen", "0", screen + "x24", "-nolisten", "tcp"});
            socket_ = "/tmp/.X11-unix/X" + std::to_string(number);
            if (!server_->started()) return;
            for (int i = 0; i < 100 && server_->running() && !ready(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (ready()) return;
            server_.reset();
        }
    }

    // Whether the server took its display and listens.
    bool ready() const { return std::filesystem::exists(socket_); }
    // As DISPLAY wants it: ":71".
    const std::string& name() const { return name_; }

private:
    std::string name_, socket_;
    std::unique_ptr<Process> server_;
};
