#pragma once
#include "engine/host/Application.h"

// Opens the first scene, and pauses and resumes the game with the application.
class AppDelegate : public engine::Application {
public:
    bool launched() override;
    bool launchedIn(const std::string& mode) override;
    void enteredBackground() override;
    void willEnterForeground() override;
};
