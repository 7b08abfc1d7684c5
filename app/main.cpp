#include <memory>

#include "app/AppDelegate.h"
#include "engine/host/Host.h"

int main(int argc, char** argv) {
    return engine::runHost(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}
