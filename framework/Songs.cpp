/*
 * Leads from a song index to a playable file name: songAt picks the table entry, noteOf looks a
 * key up in that song's property list, and noteFile turns the number into a name.
 */
#include "framework/Songs.h"

#include <array>

#include "engine/plist/PlistFile.h"

namespace {
constexpr std::array<Song, 11> kSongs{{
    {"ailisi.plist", 54, "~~~爱丽丝~~~"},
    {"sky.plist", 60, "~~~天空之城~~~"},
    {"nongfu.plist", 50, "~~~快乐农夫~~~"},
    {"wedding.plist", 63, "~~~梦中婚礼~~~"},
    {"kanong.plist", 85, "~~~卡农~~~"},
    {"ff.plist", 35, "~~~最终幻想-素敌~~~"},
    {"entertainer.plist", 85, "~~~The Entertainer~~~"},
    {"nobody.plist", 50, "~~~Nobody~~~"},
    {"theDawn.plist", 54, "~~~亡灵序曲~~~"},
    {"summer.plist", 104, "~~~Summer~~~"},
    {"liangzhu.plist", 71, "~~~梁祝~~~"},
}};
}  // namespace

const Song& songAt(int index) {
    // Tested before the cast, since a negative index would become a huge unsigned one.
    if (index < 0 || index >= static_cast<int>(kSongs.size())) return kSongs.back();
    return kSongs[static_cast<std::size_t>(index)];
}

int noteOf(const Song& song, int key) {
    auto dict = engine::loadPlistDictionary(song.file);
    return dict ? dict->intValue(std::to_string(key), 0) : 0;
}

std::string noteFile(int note) { return std::to_string(note) + ".mp3"; }

// Seven notes to each group of ten: index 9 gives 10 * (1 + 1) + 2 + 1 = 23.
int pianoNoteForIndex(int index) { return 10 * (index / 7 + 1) + index % 7 + 1; }
