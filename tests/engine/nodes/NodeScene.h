#pragma once
// A running scene drawn by the offscreen renderer, with content read from a temporary folder
// that each test fills with the few files it needs.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/host/headless/HeadlessHost.h"
#include "engine/plist/PlistFile.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/Pixels.h"
#include "tests/support/TempFolder.h"

namespace engine {

class NodeScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host);
        host->setContentFolder(folder.path);
        forgetLoadedPlists();
        Director::instance().runWithScene(scene.get());
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::instance().tick();
    }
    Image drawFrame() {
        Director::instance().drawFrame();
        return host->renderer().readFrame().value_or(Image());
    }
    void writeImage(const std::string& name, const Image& image) { ASSERT_TRUE(image.savePng(folder / name)); }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    // An XML property list with one entry per key; values are written as given, so a caller
    // says "<real>1</real>" or "<true/>".
    void writePlist(const std::string& name, const std::map<std::string, std::string>& entries) {
        std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\"><dict>\n";
        for (const auto& [key, value] : entries) xml += "<key>" + key + "</key>" + value + "\n";
        writeFile(name, xml + "</dict></plist>\n");
    }

    TempFolder folder;
    std::unique_ptr<HeadlessHost> host = HeadlessHost::open({640, 1136});
    Ptr<Scene> scene = Scene::create();  // made at the host's design size
};

}  // namespace engine
