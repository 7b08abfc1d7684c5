// The menu in a window drawn in software, where a frame in which little moved is drawn again
// only round what moved: every such frame must leave the window exactly as drawing the whole
// frame would, at the sizes players' screens give the window.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameConfig.h"
#include "colour/ColorSelect.h"
#include "engine/audio/headless/HeadlessAudio.h"
#include "engine/host/headless/HeadlessHost.h"
#include "engine/render/RepeatedFrameFilter.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "framework/ModeLayer.h"
#include "framework/StoredKeys.h"
#include "menu/StartLayer.h"
#include "tests/support/SoftwareWindow.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

struct Page {
    const char* name;
    // From the title page, past its splash.
    std::function<void(StartLayer&)> reach;
    // Whether what moves there is drawn without the rest of the frame.
    bool inPart;
};

struct Redraw {
    Page page;
    int width, height;
};

std::ostream& operator<<(std::ostream& os, const Redraw& r) {
    return os << r.page.name << " at " << r.width << " x " << r.height;
}

class MenuRedraw : public ::testing::TestWithParam<Redraw> {
protected:
    void SetUp() override {
        ASSERT_TRUE(software_window::start()) << SDL_GetError();
        shown_.emplace(GetParam().width, GetParam().height, gameConfig().designSize);
        ASSERT_NE(shown_->window, nullptr) << SDL_GetError();
        window_ = shown_->window;
        ASSERT_TRUE(shown_->renderer && shown_->renderer->keepsPixels());
        frames_.emplace(*shown_->renderer);
        host_.emplace(*shown_->renderer, audio_);
        host_->setContentFolder(STACCATO_RESOURCES_DIR);
        host_->setDataFolder(data_.path);
        host_->setLanguage("en");
        host_->setSeed(7);
        store_ = SqliteStore::open(data_ / "settings.sqlite");
        host_->setStore(store_.get());
        // What the host would draw through: the window, behind the filter.
        Director::instance().setRenderer(&*frames_);
        ModeLayer::setMenuScene([] { return StartLayer::scene(); });
        ColorSelect::setMenuScene([] { return StartLayer::scene(); });
    }
    void TearDown() override {
        host_.reset();
        frames_.reset();
        shown_.reset();
        software_window::stop();
    }

    static void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::instance().tick();
    }
    SDL_Surface& surface() const { return *SDL_GetWindowSurface(window_); }
    std::vector<Uint8> pixels() const { return software_window::pixelsOf(window_); }
    // The first pixel where the two differ, as "x,y", or nullopt.
    std::optional<std::string> firstDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) const {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                std::ostringstream at;
                at << i / 4 % static_cast<std::size_t>(surface().w) << "," << i / 4 / static_cast<std::size_t>(surface().w);
                return at.str();
            }
        return std::nullopt;
    }
    Uint32& topLeftPixel() const { return *static_cast<Uint32*>(surface().pixels); }

    std::optional<software_window::Drawn> shown_;
    SDL_Window* window_ = nullptr;
    std::optional<RepeatedFrameFilter> frames_;
    HeadlessAudio audio_;
    TempFolder data_;
    std::unique_ptr<SqliteStore> store_;
    std::optional<HeadlessHost> host_;
};

// Over a second of frames, each drawn as the window gets it and then whole, the two compared.
// On a page drawn in part the window's top left corner, far from anything that moves there,
// is then marked: the next frame draws round what moved and leaves the mark, or is not drawn
// at all.
TEST_P(MenuRedraw, AFrameDrawnRoundWhatMovedShowsWhatTheWholeFrameShows) {
    keys::write(keys::isLogoOn, false);
    Ptr<Scene> menu = StartLayer::scene();
    Director::instance().replaceScene(menu.get());
    ticks(1);
    auto* start = dynamic_cast<StartLayer*>(menu->children().front().get());
    ASSERT_NE(start, nullptr);
    GetParam().page.reach(*start);
    ticks(30);  // past the slide
    Director::instance().drawFrame();
    for (int frame = 0; frame < 60; ++frame) {
        ticks(1);
        Director::instance().drawFrame();
        const std::vector<Uint8> asShown = pixels();
        frames_->invalidate();
        Director::instance().drawFrame();
        const std::optional<std::string> at = firstDifference(asShown, pixels());
        ASSERT_FALSE(at) << "frame " << frame << " differs from the whole frame first at " << *at;
    }
    if (!GetParam().page.inPart) return;
    constexpr Uint32 kMark = 0xff00ff;
    topLeftPixel() = kMark;
    ticks(1);
    Director::instance().drawFrame();
    EXPECT_EQ(topLeftPixel(), kMark) << "the whole frame was drawn again";
}

const Page kTitle{"the title page, its start button bobbing", [](StartLayer&) {}, true};
const Page kGrid{"the mode grid, its labels pulsing", [](StartLayer& m) { m.startButton_callback(); }, true};
const Page kSettings{"the settings page", [](StartLayer& m) { m.optionButton_callback(); }, true};
// Its running tiles cover most of the frame.
const Page kColour{"the colour scene, its tiles running", [](StartLayer& m) { m.colorButton_callback(); }, false};

INSTANTIATE_TEST_SUITE_P(Pages, MenuRedraw,
                         ::testing::Values(Redraw{kTitle, 639, 1135}, Redraw{kGrid, 639, 1135}, Redraw{kGrid, 517, 918},
                                           Redraw{kGrid, 640, 1136}, Redraw{kSettings, 639, 1135},
                                           Redraw{kColour, 639, 1135}, Redraw{kColour, 517, 918}));

}  // namespace
