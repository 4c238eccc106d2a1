// The real program in plain mode on a fixture game, through the
// dispatcher's rows for the carrying verbs.
#include "support/talvo_run.h"
#include "verb_game.h"

namespace talvo::testing {
namespace {

// Plays one script through talvo_plays_as, where each turn starts from what the turn before left
// behind. The order matters: remove all takes off the hat, drop all puts the cloak down, and wear
// all on the same line then puts both on. The anvil and the boulder are refused by weight, the
// haystack by bulk, and get all carries on past them to the cloak.
TEST(VerbPlay, CarryingThroughThePlainProgram) {
    EXPECT_TRUE(talvo_plays_as(fixture_source("carrying.toml"), R"(
        >
        > get all
        You aren't strong enough to carry your current load
        plus the anvil.
        Too heavy! You aren't strong enough to carry the boulder.
        The haystack is far too bulky to carry.
        You are now carrying the velvet cloak.
        You are now carrying the oak table.
        You are now carrying the red book.
        > i
        You are carrying the following:
        =   brass lamp
        =   velvet cloak
        =   oak table
        =   red book
        You are wearing the following:
        =     hat
        > remove all
        You remove the  hat.
        > drop all, wear all
        You drop the brass lamp.
        You drop the velvet cloak.
        You drop the oak table.
        You drop the red book.
        You are now wearing the  hat.
        You are now wearing the velvet cloak.
        > take coin
        You are now carrying the gold coin.
    )"));
}

}  // namespace
}  // namespace talvo::testing
