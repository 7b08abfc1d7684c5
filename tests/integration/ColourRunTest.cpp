// The colour chooser through the headless driver, in both languages: from the title page's
// colour button to a swatch, back to the title page, and the colour kept.
#include <filesystem>
#include <regex>

#include "engine/system/Language.h"
#include "tests/integration/DriverRun.h"

namespace {

using namespace engine;

struct ColourLanguage {
    const char* name;
    const char* language;
    const char* help;
};
void PrintTo(const ColourLanguage& c, std::ostream* os) { *os << c.name; }

class ColourRun : public DriverRun, public ::testing::WithParamInterface<ColourLanguage> {
protected:
    void TearDown() override {
        system::setLanguageOverride(std::nullopt);
        DriverRun::TearDown();
    }
    // The preview tiles in a dump: the tiles of the phone's screen, a quarter of it wide.
    static int tilesIn(const std::string& dump, const std::string& colour) {
        static const std::regex tile(R"re("kind":"color","tag":0,"z":1,[^{}]*"colour":\[(\d+,\d+,\d+)\])re");
        int n = 0;
        for (std::sregex_iterator it(dump.begin(), dump.end(), tile), end; it != end; ++it) n += (*it)[1] == colour;
        return n;
    }
};

TEST_P(ColourRun, FromTheTitlePageToASwatchAndBack) {
    system::setLanguageOverride(std::string(GetParam().language));
    ASSERT_TRUE(app.launched());
    driver = std::make_unique<Driver>(app, audio, *renderer, *store);
    run("tick 80");
    run("tap 480 227");  // the colour button
    run("tick 25");
    std::string dump = run("dump");
    ASSERT_TRUE(shows(dump, GetParam().help));
    EXPECT_EQ(tilesIn(dump, "40,40,40"), 6);
    run("shot " + (data / "colour.png").string());

    run("tap 360 145");  // the fourth swatch: number 3
    run("tick 1");
    dump = run("dump");
    EXPECT_EQ(tilesIn(dump, "240,189,1"), 6);
    EXPECT_EQ(tilesIn(dump, "40,40,40"), 0);
    run("shot " + (data / "chosen.png").string());
    EXPECT_TRUE(std::filesystem::exists(data / "chosen.png"));

    run("tap 50 668");  // back
    run("tick 30");
    EXPECT_EQ(run("store tilesColorNum"), "3\n");
    EXPECT_EQ(run("store pageNum"), "1\n");
    dump = run("dump");
    EXPECT_NE(dump.find("\"image\":\"button_color"), std::string::npos) << "the title page";
    EXPECT_EQ(dump.find("logo_ip5.png"), std::string::npos) << "no splash";
    EXPECT_EQ(dump.find("\"visible\":true,\"image\":\"newFlag2.png\""), std::string::npos) << "the badge is gone";
}

INSTANTIATE_TEST_SUITE_P(, ColourRun,
                         ::testing::Values(ColourLanguage{"English", "en", "Touch to select your tiles color"},
                                           ColourLanguage{"Chinese", "zh", "请选择你喜欢的颜色"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
