// The first-visit help of every mode, in both languages: each line stays on the screen, with
// a line too long for it set condensed at its own height, and the last one names the keys.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/nodes/Label.h"
#include "menu/Launcher.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// The keys of some modes, as the README's table gives them.
const std::map<int, std::string> kKeys{{1, "D F J K"}, {14, "S D F J K L"}, {18, "D F J K"}};

class HelpLines : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HelpLines, EveryModesHelpLinesStayOnTheScreen) {
    system::setLanguageOverride(std::string(GetParam()));
    const Launcher launcher = Launcher::standard();
    for (int c = 0; c < kModeCellCount; ++c) {
        const Launch& launch = launcher.of(static_cast<ModeCell>(c));
        // Battle has no help panel: its banners say what it wants.
        if (!launch.scene || launch.mode == 0 || launch.mode == 7) continue;
        SCOPED_TRACE(launch.mode);
        show(launch.scene());
        auto help = find(Director::instance().runningScene(), [](Node* n) { return n->zOrder() == 800 && std::string(n->kind()) == "color"; });
        ASSERT_EQ(help.size(), 1u);
        auto lines = find(help.front(), [](Node* n) { return std::string(n->kind()) == "label"; });
        ASSERT_GE(lines.size(), 2u);
        for (Node* line : lines) {
            const float half = line->contentSize().width * line->scaleX() / 2;
            EXPECT_GE(line->x() - half, 0) << line->text();
            EXPECT_LE(line->x() + half, 640) << line->text();
            EXPECT_EQ(line->scaleY(), 1) << line->text() << ": its own height";
        }
        // The last line names the mode's keys, under the panel and on the screen.
        const std::string prefix = std::string(GetParam()) == "zh" ? "按键: " : "Keys: ";
        EXPECT_EQ(lines.back()->text().rfind(prefix, 0), 0u) << lines.back()->text();
        EXPECT_LT(lines.back()->parent()->y(), 0) << "on a strip under the panel's foot";
        if (const auto keys = kKeys.find(launch.mode); keys != kKeys.end()) {
            EXPECT_EQ(lines.back()->text(), prefix + keys->second);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpLines, ::testing::Values("en", "zh"));

}  // namespace
