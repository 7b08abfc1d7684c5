/*
 * Checks how property lists are turned into dictionaries, from XML and from binary bytes, and how
 * their values convert to integers, reals, text and booleans. The parsing tests hand bytes
 * straight to parsePlistDictionary. The loading tests go through loadPlistDictionary, which finds
 * files under a global resource root, remembers what it has read and logs a bad file once. A
 * loading test therefore sets the root before its first load, and starts capturing log lines
 * before any load whose report it counts.
 */
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/Resources.h"
#include "engine/plist/PlistFile.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/log/LogCapture.h"

namespace {

using engine::PlistDictionary;
using engine::PlistValue;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Wraps one value element in the XML header and plist tags, so a test writes only the part it is
// about.
std::string xmlPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// The same property list in binary form, written by libplist itself.
std::vector<std::uint8_t> toBinary(const std::string& xml) {
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    // EXPECT is used because a gtest ASSERT returns without a value and so can't stand in a
    // function that returns one.
    EXPECT_NE(root, nullptr);
    char* bin = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    // The bytes are copied out before libplist's buffer is released. The buffer and the node tree
    // are separate allocations, each with its own free call.
    std::vector<std::uint8_t> bytes(bin, bin + length);
    plist_to_bin_free(bin);
    plist_free(root);
    return bytes;
}

const std::string everyKind = xmlPlist(R"(<dict>
    <key>count</key><integer>-5</integer>
    <key>speed</key><real>23.9</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>title</key><string>钢琴块</string>
    <key>bytes</key><data>AAEC/w==</data>
    <key>when</key><date>2001-01-02T00:00:00Z</date>
    <key>list</key><array><integer>1</integer><real>2.5</real><string>3</string><string>x</string></array>
    <key>nested</key><dict><key>inner</key><string>deep</string></dict>
</dict>)");

void expectEveryKind(const PlistDictionary& d) {
    EXPECT_EQ(d.size(), 9u);
    // Keys come back in the order of the file, not sorted.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"count", "speed", "on", "off", "title", "bytes", "when", "list",
                                                  "nested"}));
    EXPECT_EQ(d.find("count")->kind(), PlistValue::Kind::integer);
    EXPECT_EQ(d.intValue("count"), -5);
    EXPECT_EQ(d.find("speed")->asReal(), 23.9);
    EXPECT_EQ(d.find("speed")->asString(), "23.9");
    EXPECT_TRUE(d.boolValue("on"));
    // The fallback is true, so a false result has to come from the stored value.
    EXPECT_FALSE(d.boolValue("off", true));
    EXPECT_EQ(d.stringValue("title"), "钢琴块");
    // A null pointer here would crash the next line, so the ASSERT leaves the helper first.
    ASSERT_NE(d.find("bytes")->asData(), nullptr);
    EXPECT_EQ(*d.find("bytes")->asData(), (engine::PlistData{0, 1, 2, 255}));
    ASSERT_TRUE(d.find("when")->asDate());
    // Dates count from the start of 2001, so the second of January is one day, 86400 seconds.
    EXPECT_EQ(d.find("when")->asDate()->secondsSince2001, 86400.0);
    ASSERT_NE(d.arrayValue("list"), nullptr);
    EXPECT_EQ(d.arrayValue("list")->size(), 4u);
    // Elements convert one by one: the text "3" becomes 3, and "x", which is no number, becomes 0
    // and so keeps its place in the list.
    EXPECT_EQ(d.floatArray("list"), (std::vector<float>{1, 2.5f, 3, 0}));
    ASSERT_NE(d.dictionaryValue("nested"), nullptr);
    EXPECT_EQ(d.dictionaryValue("nested")->stringValue("inner"), "deep");
    EXPECT_EQ(d.find("missing"), nullptr);
    // A missing key and a value that is not an array both give an empty list.
    EXPECT_TRUE(d.floatArray("missing").empty());
    EXPECT_TRUE(d.floatArray("title").empty());
}

TEST(Plist, ReadsAnXmlDictionary) {
    const auto d = engine::parsePlistDictionary(bytesOf(everyKind));
    ASSERT_TRUE(d);
    expectEveryKind(*d);
}

TEST(Plist, ReadsABinaryDictionary) {
    const std::vector<std::uint8_t> binary = toBinary(everyKind);
    // The size is checked first so that memcmp can't read past the end. The magic then proves that
    // the binary reader is the one being tested.
    ASSERT_GE(binary.size(), 8u);
    ASSERT_EQ(std::memcmp(binary.data(), "bplist00", 8), 0);
    const auto d = engine::parsePlistDictionary(binary);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size(), 9u);
    EXPECT_EQ(d->intValue("count"), -5);
    EXPECT_EQ(d->stringValue("title"), "钢琴块");
    EXPECT_EQ(d->floatArray("list"), (std::vector<float>{1, 2.5f, 3, 0}));
    EXPECT_EQ(d->dictionaryValue("nested")->stringValue("inner"), "deep");
}

TEST(Plist, ReadsADictionaryBuiltWithLibplist) {
    plist_t root = plist_new_dict();
    // plist_dict_set_item and plist_array_append_item hand the new node to their container, so the
    // single plist_free of the root releases the whole tree.
    plist_dict_set_item(root, "1", plist_new_string("23"));
    plist_dict_set_item(root, "2", plist_new_uint(23));
    plist_dict_set_item(root, "3", plist_new_real(23.9));
    plist_dict_set_item(root, "4", plist_new_bool(1));
    plist_t speeds = plist_new_array();
    plist_array_append_item(speeds, plist_new_real(0.5));
    plist_array_append_item(speeds, plist_new_uint(2));
    plist_dict_set_item(root, "speeds", speeds);
    char* bin = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bin, &length);
    const std::vector<std::uint8_t> bytes(bin, bin + length);
    plist_to_bin_free(bin);
    plist_free(root);

    const auto d = engine::parsePlistDictionary(bytes);
    ASSERT_TRUE(d);
    for (const char* key : {"1", "2", "3", "4"}) EXPECT_NE(d->find(key), nullptr) << key;
    EXPECT_EQ(d->intValue("1"), 23);
    EXPECT_EQ(d->intValue("2"), 23);
    // The real 23.9 loses its fraction and is not rounded up to 24.
    EXPECT_EQ(d->intValue("3"), 23);
    EXPECT_EQ(d->intValue("4"), 1);
    EXPECT_EQ(d->floatArray("speeds"), (std::vector<float>{0.5f, 2}));
}

// Song files give note numbers in whatever form their author typed; each row is one form.
struct IntegerCase {
    const char* xml;  // the value element, or nullptr for a missing key
    int expected;     // with the fallback -1
};

TEST(Plist, ReadsIntegersFromEveryFormASongMayUse) {
    const IntegerCase table[] = {
        {"<string>23</string>", 23},     {"<integer>23</integer>", 23}, {"<real>23.9</real>", 23},
        {"<real>-23.9</real>", -23},     {"<string>abc</string>", -1},  {nullptr, -1},
        {"<string> 7 </string>", 7},     {"<string>+5</string>", 5},    {"<string>-5</string>", -5},
        {"<string>23abc</string>", -1},  {"<string></string>", -1},     {"<string>2.5</string>", -1},
        {"<true/>", 1},                  {"<false/>", 0},               {"<integer>-2147483648</integer>", -2147483648},
        {"<integer>2147483648</integer>", -1}, {"<real>1e300</real>", -1}, {"<data>AAEC</data>", -1},
        {"<array><integer>1</integer></array>", -1},
    };
    for (const IntegerCase& row : table) {
        // A row without an element becomes an empty dictionary, which makes the key missing.
        const std::string body = row.xml ? std::string("<dict><key>1</key>") + row.xml + "</dict>" : "<dict/>";
        const std::string xml = xmlPlist(body);
        const auto fromXml = engine::parsePlistDictionary(bytesOf(xml));
        // The same row goes through the binary form as well, since both forms must give the same
        // integer.
        const auto fromBinary = engine::parsePlistDictionary(toBinary(xml));
        ASSERT_TRUE(fromXml) << body;
        ASSERT_TRUE(fromBinary) << body;
        EXPECT_EQ(fromXml->intValue("1", -1), row.expected) << body;
        EXPECT_EQ(fromBinary->intValue("1", -1), row.expected) << body << " (binary)";
    }
}

TEST(Plist, ConvertsBetweenNumbersAndText) {
    EXPECT_EQ(PlistValue::string(" 1.5 ").asReal(), 1.5);
    EXPECT_EQ(PlistValue::string("1.5x").asReal(), std::nullopt);
    // C's strtod would accept "nan", but here it is not a number.
    EXPECT_EQ(PlistValue::string("nan").asReal(), std::nullopt);
    EXPECT_EQ(PlistValue::integer(23).asString(), "23");
    EXPECT_EQ(PlistValue::real(0.25).asString(), "0.25");
    EXPECT_EQ(PlistValue::boolean(true).asString(), "true");
    EXPECT_EQ(PlistValue::string("YES").asBool(), true);
    EXPECT_EQ(PlistValue::string("0").asBool(), false);
    EXPECT_EQ(PlistValue::string("maybe").asBool(), std::nullopt);
    EXPECT_EQ(PlistValue::real(0).asBool(), false);
    // A default value has kind none and converts to no integer, which is not the same as 0.
    EXPECT_EQ(PlistValue().asInteger(), std::nullopt);
    EXPECT_EQ(PlistValue().kind(), PlistValue::Kind::none);
    // Cutting toward zero takes -0.9 to 0, not to -1.
    EXPECT_EQ(PlistValue::real(-0.9).asInteger(), 0);
}

TEST(Plist, RejectsWhatIsNotADictionaryFile) {
    const std::string good = xmlPlist("<dict><key>1</key><string>23</string></dict>");
    const std::vector<std::uint8_t> binary = toBinary(good);
    // In order: no bytes, garbage, XML cut short, two well-formed lists whose root is not a
    // dictionary, half of a binary list, and the binary magic followed by junk. Dropping 20
    // characters from the good XML removes the closing plist and dict tags and leaves the string's
    // end tag broken off at "</stri".
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        bytesOf("\x01\x02 not a property list \xff"),
        bytesOf(good.substr(0, good.size() - 20)),
        bytesOf(xmlPlist("<array><integer>1</integer></array>")),
        bytesOf(xmlPlist("<string>just text</string>")),
        std::vector<std::uint8_t>(binary.begin(), binary.begin() + static_cast<long>(binary.size() / 2)),
        bytesOf("bplist00 garbage after the magic"),
    };
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(engine::parsePlistDictionary(bad[i])) << i;
}

// libplist aborts the process on a UTF-16 key holding a NUL, and cuts an ASCII one short.
TEST(Plist, BinaryListsWithANulInAKeyAreMalformedFiles) {
    TempFolder temp;
    engine::files::setResourceRoot(temp.path);
    CapturedLines captured;
    for (const char* reproducer : {"nul-key-utf16.bplist", "nul-key-ascii.bplist"}) {
        // A file is reported once per name, so a name of its own keeps a report from elsewhere
        // from hiding this one.
        const std::string name = freshName(reproducer);
        std::filesystem::copy_file(STACCATO_FUZZ_CORPUS "/plist/" + std::string(reproducer), temp / name);
        EXPECT_EQ(engine::loadPlistDictionary(name), nullptr) << reproducer;
        // The second load gives null again but adds no line, so the count below stays at 1.
        EXPECT_EQ(engine::loadPlistDictionary(name), nullptr) << reproducer;
        EXPECT_EQ(captured.containing("malformed property list (or not a dictionary): " + name), 1) << reproducer;
    }
    // The same keys without the NUL read as usual.
    const auto clean =
        engine::parsePlistDictionary(toBinary(xmlPlist("<dict><key>sizeé</key><real>30</real></dict>")));
    ASSERT_TRUE(clean);
    // A binary list stores a key with é as UTF-16, so this takes the same kind of key as the first
    // file but without the NUL.
    EXPECT_EQ(clean->floatValue("sizeé"), 30);
}

TEST(Plist, MalformedFilesGiveNothingAndOneErrorLineEach) {
    TempFolder temp;
    engine::files::setResourceRoot(temp.path);
    const std::string garbled = freshName("garbage", ".plist"), cut = freshName("cut", ".plist");
    writeText(temp / garbled, "\x01\x02 not a property list \xff");
    // The first 150 characters end inside the opening plist tag, so the header is intact but no
    // value follows.
    writeText(temp / cut, xmlPlist("<dict><key>1</key><string>23</string></dict>").substr(0, 150));

    CapturedLines captured;
    // Six loads of two bad files are to leave just two lines in the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine::loadPlistDictionary(garbled), nullptr);
        EXPECT_EQ(engine::loadPlistDictionary(cut), nullptr);
    }
    engine::forgetLoadedPlists();  // even read again, a file is reported only once
    EXPECT_EQ(engine::loadPlistDictionary(cut), nullptr);
    EXPECT_EQ(captured.lines.size(), 2u);
    EXPECT_EQ(captured.containing("malformed property list (or not a dictionary): " + garbled), 1);
    EXPECT_EQ(captured.containing("malformed property list (or not a dictionary): " + cut), 1);

    // An absent file has a message of its own. It is loaded after the total was checked, so its
    // line doesn't disturb that count.
    const std::string missing = freshName("missing", ".plist");
    EXPECT_EQ(engine::loadPlistDictionary(missing), nullptr);
    EXPECT_EQ(captured.containing("missing content file: " + missing), 1);
}

TEST(Plist, LoadsASongOnceAndSharesIt) {
    engine::files::setResourceRoot(STACCATO_TEST_DATA "/plist");
    const auto song = engine::loadPlistDictionary("song.plist");
    ASSERT_NE(song, nullptr);
    // The same pointer comes back, so the callers share one dictionary and the file is not parsed
    // again.
    EXPECT_EQ(engine::loadPlistDictionary("song.plist"), song);
    std::vector<int> notes;
    // The fallback -1 makes a key that holds no integer show up in the list as -1.
    for (const char* key : {"1", "2", "3", "4", "5", "6"}) notes.push_back(song->intValue(key, -1));
    EXPECT_EQ(notes, (std::vector<int>{40, 42, 44, 45, 47, -1}));
    EXPECT_EQ(song->stringValue("name"), "小星星");
}

TEST(Plist, ForgettingReadsTheFileAgain) {
    TempFolder temp;
    engine::files::setResourceRoot(temp.path);
    const std::string name = freshName("changing", ".plist");
    writeText(temp / name, xmlPlist("<dict><key>1</key><integer>1</integer></dict>"));
    const auto first = engine::loadPlistDictionary(name);
    ASSERT_NE(first, nullptr);
    writeText(temp / name, xmlPlist("<dict><key>1</key><integer>2</integer></dict>"));
    // The file on disk already says 2, but the remembered dictionary still answers until it is
    // forgotten.
    EXPECT_EQ(engine::loadPlistDictionary(name)->intValue("1"), 1);
    engine::forgetLoadedPlists();
    EXPECT_EQ(engine::loadPlistDictionary(name)->intValue("1"), 2);
    EXPECT_EQ(first->intValue("1"), 1);  // a dictionary handed out stays valid
}

}  // namespace
