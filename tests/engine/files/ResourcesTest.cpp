/*
 * Checks how content files are looked up by bare name in one folder, and how that folder is chosen
 * from where the program lies. The fixture points the process-wide resource root at a new
 * temporary folder before each test. Refused and missing names are logged once per process, so
 * tests that count log lines use fresh names or remember an earlier run, which keeps them right
 * when the tests are repeated in one process.
 */
#include "engine/files/Resources.h"

#include <gtest/gtest.h>

#include "tests/engine/log/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace files = engine::files;

// The root is a sub-folder of the temporary one, which leaves room for files that lie outside the
// root yet inside the test's own folder.
class Resources : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp / "resources");
        files::setResourceRoot(temp / "resources");
    }
    TempFolder temp;
};

TEST_F(Resources, FindsAndReadsAFileByName) {
    // The explicit length keeps the zero byte and the 'c' after it; a plain literal would end at
    // the zero.
    writeText(temp / "resources" / "1.mp3", std::string("ab\0c", 4));
    writeText(temp / "resources" / "empty.plist", "");
    EXPECT_EQ(files::resourceRoot(), temp / "resources");
    EXPECT_EQ(files::findResource("1.mp3"), temp / "resources" / "1.mp3");
    EXPECT_EQ(files::readResource("1.mp3"), (std::vector<std::uint8_t>{'a', 'b', 0, 'c'}));
    // An empty file gives an empty vector, which differs from the nullopt of a missing or refused
    // name.
    EXPECT_EQ(files::readResource("empty.plist"), std::vector<std::uint8_t>{});
}

TEST_F(Resources, RefusesNamesThatCouldLeaveTheFolder) {
    // Each of these exists, so only the name check can be what refuses them.
    writeText(temp / "x", "outside");
    std::filesystem::create_directories(temp / "resources" / "a");
    writeText(temp / "resources" / "a" / "b", "inside a sub-folder");

    CapturedLines captured;
    const std::vector<std::string> names = {"../x", "/etc/passwd", "a/b", "", "a\\b", "..",
                                            std::string("a\0b", 3)};
    // Each refused name is reported once per process.
    static bool reportedBefore = false;
    // Each name is looked up and then read, 14 refusals for seven names, yet only seven lines are
    // logged.
    for (const std::string& name : names) {
        EXPECT_EQ(files::findResource(name), std::nullopt) << name;
        EXPECT_EQ(files::readResource(name), std::nullopt) << name;
    }
    EXPECT_EQ(captured.containing("refused content file name"), reportedBefore ? 0 : 7);
    EXPECT_EQ(captured.containing("\"a\\x00b\""), reportedBefore ? 0 : 1);  // shown, not written raw
    reportedBefore = true;

    // A fresh name has not been reported before, so exactly one line is expected even on a
    // repeated run.
    const std::string outside = "../" + freshName("x");
    EXPECT_EQ(files::findResource(outside), std::nullopt);
    EXPECT_EQ(files::findResource(outside), std::nullopt);
    EXPECT_EQ(captured.containing(outside), 1);
}

TEST_F(Resources, ReportsAMissingNameOncePerProcess) {
    const std::string missing = freshName("missing", ".png"), other = freshName("other", ".png");
    CapturedLines captured;
    EXPECT_EQ(files::findResource(missing), std::nullopt);
    EXPECT_EQ(files::findResource(missing), std::nullopt);
    EXPECT_EQ(files::readResource(missing), std::nullopt);
    EXPECT_EQ(files::findResource(other), std::nullopt);
    // Comparing the whole log shows that the three requests for the first name gave one line, that
    // the second name still got its own, and that nothing else was written.
    EXPECT_EQ(captured.lines,
              (std::vector<std::string>{"missing content file: " + missing, "missing content file: " + other}));
}

TEST_F(Resources, AFolderIsNotAContentFile) {
    // The folder exists under the root, so being there is not enough: it is reported like a
    // missing file.
    const std::string fonts = freshName("fonts");
    std::filesystem::create_directories(temp / "resources" / fonts);
    CapturedLines captured;
    EXPECT_EQ(files::findResource(fonts), std::nullopt);
    EXPECT_EQ(captured.containing("missing content file: " + fonts), 1);
}

TEST(ResourceRoot, DefaultIsBesideTheProgram) {
    // On Linux this link leads to the running program's file, so the test works out the same
    // folder from outside.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(files::defaultResourceRoot("staccato"), files::resourceRootFor(folder, "staccato"));
}

TEST(ResourceRoot, ABuildTreeUsesTheFolderBesideTheProgram) {
    TempFolder tree;
    std::filesystem::create_directories(tree / "build" / "resources");
    // Both candidates exist, so the result shows that the folder beside the program wins over the
    // shared one.
    std::filesystem::create_directories(tree / "share" / "staccato");
    EXPECT_EQ(files::resourceRootFor(tree / "build", "staccato"), tree / "build" / "resources");
}

// Found from the program's own folder, so a tree moved to another prefix keeps its content.
TEST(ResourceRoot, AnInstalledProgramUsesItsPrefixsShareFolder) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "staccato");
    EXPECT_EQ(files::resourceRootFor(prefix / "bin", "staccato"), prefix / "share" / "staccato");
}

TEST(ResourceRoot, WithNeitherFolderMissingFilesNameTheFolderBesideTheProgram) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix / "bin");
    // Neither candidate exists, but a path is still returned, so later messages have a folder to
    // name.
    EXPECT_EQ(files::resourceRootFor(prefix / "bin", "staccato"), prefix / "bin" / "resources");
}

}  // namespace
