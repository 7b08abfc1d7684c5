#pragma once
#include "engine/host/Application.h"

// Opens the first scene, pauses and resumes the game with the application, and keeps the
// window's place in the store from one start to the next.
class AppDelegate : public engine::Application {
public:
    bool launched() override;
    bool launchedIn(const std::string& mode) override;
    void enteredBackground() override;
    void willEnterForeground() override;
    std::optional<engine::WindowPlace> lastWindowPlace() override;
    void windowClosing(const engine::WindowPlace& place) override;
};
