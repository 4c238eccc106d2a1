// SAVE and RESTORE of a compiled game: the file against a golden copy, and
// restoring it into the same game, another game, and a rebuilt one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fixture.h"
#include "verbs/verbs.h"
#include "world/saved_game.h"

namespace talvo {
namespace {

using ::testing::HasSubstr;
using testing::GameFixture;
using testing::move_thing;

// Numbers follow the order of the entries, and the code below uses them: the rooms hall, kitchen
// and vault are 2, 3 and 4, the nouns lamp, chest, coin and bow are 200 to 203, and the troll is
// 300. Moving or inserting an entry shifts them, and play() and the golden file would then no
// longer match.
constexpr const char* Castle = R"(
[game]
start_room = "hall"
treasure_room = "vault"
max_score = 40

[messages]
1 = "A bell rings."

[[room]]
id = "hall"
name = "Great Hall"
description = "You are in the great hall."
exits = { north = "kitchen", down = "vault" }

[[room]]
id = "kitchen"
name = "Kitchen"
exits = { south = "hall" }

[[room]]
id = "vault"
name = "Vault"
exits = { up = "hall" }

[[noun]]
id = "lamp"
name = "LAMP"
location = "hall"
light_source = true

[[noun]]
id = "chest"
name = "CHEST"
location = "kitchen"
closable = true
lockable = true
is_locked = true

[[noun]]
id = "coin"
name = "COIN"
location = "chest"

[[noun]]
id = "bow"
name = "BOW"
location = "vault"
can_shoot = true
shots = 3

[[creature]]
id = "troll"
name = "TROLL"
location = "vault"
hostile = true
)";

// Opened as binary so that CR LF pairs come through unchanged. A file that can't be opened gives
// an empty string, not an error.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game in progress: the lamp carried and lit, the chest unlocked and open,
// the coin taken out and laid by the lamp... in the kitchen, with the troll
// following.
void play(World& w) {
    w.current_room = 3;
    w.turn_count = 12;
    w.verbose_mode = false;
    w.bonus_points = 5;
    w.room(2).seen_flag = true;
    w.room(3).seen_flag = true;
    // The kitchen has no east exit in the source, so after a restore this one can only have come
    // from the save.
    w.room(3).exits[ExitEast] = 4;
    move_thing(w, 200, Carried);
    w.noun(200).is_on = true;
    w.noun(201).is_locked = false;
    w.noun(201).is_open = true;
    move_thing(w, 202, 3);
    w.noun(202).position = " near the CHEST";
    w.noun(203).shots = 2;
    move_thing(w, 300, 3);
    w.creature(300).follows_player = true;
    w.creature(300).anger = 1;
    w.flags[3] = true;
    w.counters[0] = 4;
    // A negative value, so that the sign has to survive the file too.
    w.variables[2] = -7;
}

// The name is queued before the call, because save_game reads its keys from the terminal as it
// runs. Only for names not yet on the disk: an existing file brings an overwrite question, and no
// key is queued for it.
std::string save_as(GameFixture& f, const std::string& name) {
    f.terminal.type(name + "\r");
    save_game(f.game);
    return f.terminal.take_text();
}

// Leaves the shown text in the terminal, so that a caller can still check the reason for a
// refusal.
bool restore_as(GameFixture& f, const std::string& name) {
    f.terminal.type(name + "\r");
    return restore_game(f.game);
}

TEST(FixtureSave, FileMatchesTheGoldenCopy) {
    GameFixture f(Castle, "CASTLE");
    play(f.game.world);
    save_as(f, "castle");
    std::string written = read_file(f.files.directory() / "CASTLE.$AV");
    std::string golden = read_file(std::filesystem::path(TALVO_SOURCE_DIR) / "tests/save/golden/castle.sav");
    // Without this, a missing golden file and a missing save would both read as empty and compare
    // equal.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
}

TEST(FixtureSave, RestoresIntoTheSameGameLoadedAgain) {
    GameFixture played(Castle, "CASTLE");
    play(played.game.world);
    save_as(played, "CASTLE");
    // Captured after the save, so that it holds the same save count as the file.
    const SavedGame saved = capture_saved_game(played.game.world, played.game.files.dat_file_name);

    GameFixture fresh(Castle, "CASTLE");
    // Copied under small letters, while the name typed below is in capitals.
    std::filesystem::copy_file(played.files.directory() / "CASTLE.$AV", fresh.files.directory() / "castle.$av");
    fresh.game.world.noun(202).near_noun = 201;  // not saved: stays
    ASSERT_TRUE(restore_as(fresh, "CASTLE"));
    SavedGame restored = capture_saved_game(fresh.game.world, fresh.game.files.dat_file_name);
    // A restore adds one to the count in the file. It is set back to 0 so that the rest can be
    // compared whole.
    EXPECT_EQ(restored.restore_count, 1);
    restored.restore_count = 0;
    EXPECT_EQ(restored, saved);
    EXPECT_EQ(fresh.game.world.variables[2], -7);
    EXPECT_EQ(fresh.game.world.noun(202).position, " near the CHEST");
    EXPECT_EQ(fresh.game.world.noun(202).near_noun, 201);
    EXPECT_EQ(fresh.game.world.count_at(3), 3);  // the chest, the coin and the troll
}

TEST(FixtureSave, OtherGameOrRebuiltDescriptionsAreRefused) {
    GameFixture castle(Castle, "CASTLE");
    play(castle.game.world);
    save_as(castle, "CASTLE");
    const std::filesystem::path file = castle.files.directory() / "CASTLE.$AV";

    // The same source under another name, so only the game's file name differs.
    GameFixture moat(Castle, "MOAT");
    std::filesystem::copy_file(file, moat.files.directory() / "CASTLE.$AV");
    const SavedGame before = capture_saved_game(moat.game.world, "MOAT.DAT");
    EXPECT_FALSE(restore_as(moat, "CASTLE"));
    EXPECT_THAT(moat.terminal.take_text(), HasSubstr("\nSaved from game \"CASTLE.DAT\" - can't restore\n"));
    EXPECT_EQ(capture_saved_game(moat.game.world, "MOAT.DAT"), before);

    // One more message makes one more line in the description file.
    std::string rebuilt_source = std::string(Castle);
    // 19 is the length of the replaced text: 4 characters up to the first quote, then 15 for the
    // quoted message.
    rebuilt_source.replace(rebuilt_source.find("1 = \"A bell rings.\""), 19, "1 = \"A bell rings.\"\n2 = \"Ding.\"");
    // The name stays CASTLE, so the check of the game's name passes and the changed description
    // file is what refuses.
    GameFixture rebuilt(rebuilt_source, "CASTLE");
    std::filesystem::copy_file(file, rebuilt.files.directory() / "CASTLE.$AV");
    EXPECT_FALSE(restore_as(rebuilt, "CASTLE"));
    EXPECT_THAT(rebuilt.terminal.take_text(), HasSubstr("\nFile changed since this game was saved - can't restore\n"));
    // Still the start room. The save has room 3, which would show here had any of it been applied.
    EXPECT_EQ(rebuilt.game.world.current_room, 2);
}

}  // namespace
}  // namespace talvo
