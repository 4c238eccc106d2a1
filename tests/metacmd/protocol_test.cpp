// The meta-commands in the turn, played: the every-turn list before the
// verb's, the lists of the one spoken to, the ends of a command, of a pass
// and of the turn, REDIRECT reaching the standard verb, and the trace.
#include <gtest/gtest.h>

#include <string>

#include "support/play.h"

namespace talvo::test {
namespace {

using talvo::testing::plays_as;

// A hall with a lamp and a troll, an attic above; the commands come after.
std::string game_with(std::string_view commands) {
    // The commands are appended behind the troll's table, so the text passed in must open with a
    // table header of its own.
    return std::string(R"(
[game]
start_room = "hall"
intro = "Welcome."

[synonyms]
DUMMY_VERB1 = ["ZAP"]

[messages]
1 = "Every turn."
2 = "The GET list."
3 = "The DROP list, first."
4 = "The DROP list, second."
5 = "Anyone hears you."
6 = "The troll grunts."
7 = "The WAIT list."
8 = "Not after a stop."

[[room]]
id = "hall"
name = "Hall"
description = "A bare hall."
exits = { up = "attic" }

[[room]]
id = "attic"
name = "Attic"
description = "A dusty attic."
exits = { down = "hall" }

[[noun]]
id = "lamp"
name = "LAMP"
short = "A lamp lies here."
location = "hall"
movable = true
weight = 1
size = 1

[[creature]]
id = "troll"
name = "TROLL"
short = "A troll stands here."
location = "hall"
)") + std::string(commands);
}

// DONE ends one command, not the list: message 8 behind it stays unsaid, yet the second DROP
// command still prints message 4. UP has no list here, so only message 1 comes before the move.
TEST(Turn, EveryTurnCommandsComeBeforeTheVerbsAndTheStandardVerbFollows) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "ANY"
tokens = "PRINT_MESSAGE 1"

[[command]]
under = "GET"
tokens = "PRINT_MESSAGE 2"

[[command]]
under = "DROP"
tokens = "PRINT_MESSAGE 3 DONE PRINT_MESSAGE 8"

[[command]]
under = "DROP"
tokens = "PRINT_MESSAGE 4"
)"),
                         R"(
Welcome.
>
> get lamp
Every turn.
The GET list.
~ carrying
> drop lamp
Every turn.
The DROP list, first.
The DROP list, second.
~ lamp
! Not after a stop.
> up
Every turn.
A dusty attic.
)"));
}

// The player is moved before END_TURN, which then cuts off both the GET list and the standard GET.
// The attic is still described because the room display comes after the passes.
TEST(Turn, EndTurnInTheEveryTurnPassSkipsTheVerbButNotTheRoomDisplay) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "ANY"
tokens = "NOUN_IS lamp GO_TO_ROOM attic END_TURN"

[[command]]
under = "GET"
tokens = "PRINT_MESSAGE 2"
)"),
                         R"(
Welcome.
>
> get lamp
! The GET list.
! carrying
A dusty attic.
)"));
}

// The second ANY command is cut off, but the GET pass starts afresh and prints message 2. Its
// END_TURN stops the standard GET, and LOOK confirms it by finding the lamp still in the hall.
TEST(Turn, StopCommandsEndsOnlyItsPass) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "ANY"
tokens = "STOP_COMMANDS"

[[command]]
under = "ANY"
tokens = "PRINT_MESSAGE 8"

[[command]]
under = "GET"
tokens = "PRINT_MESSAGE 2 END_TURN"
)"),
                         R"(
Welcome.
>
> get lamp
! Not after a stop.
The GET list.
! carrying
> look
A bare hall.
A lamp lies here.
)"));
}

// The plain WAIT at the end shows that the WAIT list does work, so its silence after "troll, wait"
// comes from the addressing and not from a command that could not match.
TEST(Turn, ASpokenCommandTriesAnyoneThenTheCreatureAndNeverTheVerb) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "ANYONE"
tokens = "ADDRESSEE_IS troll PRINT_MESSAGE 5"

[[command]]
under = "troll"
tokens = "ADDRESSEE_PRESENT PRINT_MESSAGE 6 END_TURN"

[[command]]
under = "WAIT"
tokens = "PRINT_MESSAGE 7"
)"),
                         R"(
Welcome.
>
> troll, wait
Anyone hears you.
The troll grunts.
! The WAIT list.
> wait
The WAIT list.
)"));
}

// The standard WAIT is held back along with the troll's list, hence the check that no time passes.
TEST(Turn, EndTurnInTheAnyonePassSkipsTheCreaturesList) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "ANYONE"
tokens = "PRINT_MESSAGE 5 END_TURN"

[[command]]
under = "troll"
tokens = "PRINT_MESSAGE 6"
)"),
                         R"(
Welcome.
>
> troll, wait
Anyone hears you.
! The troll grunts.
! Time passes
)"));
}

// The win is only noted when the command fires: the lamp is picked up first, then the game ends.
// LOOK names no lamp, so NOUN_IS fails on that turn and play goes on.
TEST(Turn, WinGameInTheEveryTurnPassWinsAfterTheStandardVerb) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "ANY"
tokens = "NOUN_IS lamp WIN_GAME"
)"),
                         R"(
Welcome.
>
> look
A bare hall.
> get lamp
~ carrying
*** Congratulations. You have won the game. ***
)"));
}

// NOUN in the redirect stands for the noun of the call, so PUSH LAMP becomes GET LAMP. Both the
// GET list and the standard GET then act on it.
TEST(Turn, RedirectHandsTheNewWordsToTheStandardVerb) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "PUSH"
noun = "LAMP"
tokens = "REDIRECT"
redirect = { verb = "GET", noun = "NOUN", object = "ANY" }

[[command]]
under = "GET"
tokens = "PRINT_MESSAGE 2"
)"),
                         R"(
Welcome.
>
> push lamp
The GET list.
~ carrying
)"));
}

// ZAP reaches this list as a synonym of DUMMY_VERB1. The death also keeps the list's second
// command from running.
TEST(Turn, KillPlayerEndsTheGame) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "DUMMY_VERB1"
tokens = "KILL_PLAYER"

[[command]]
under = "DUMMY_VERB1"
tokens = "PRINT_MESSAGE 8"
)"),
                         R"(
Welcome.
>
> zap
! Not after a stop.
~ You are dead
)"));
}

// Flag 0 switches the trace on, but the call that sets it prints none. WAIT then shows two calls,
// the every-turn one with number 0 and the verb's with 27. No command stands under WAIT, so its
// range is empty, with the end at -1 below the start at 0.
TEST(Turn, TheTraceStartsWithTheNextCall) {
    EXPECT_TRUE(plays_as(game_with(R"(
[[command]]
under = "DUMMY_VERB1"
tokens = "FLAG_SET 0"
)"),
                         R"(
Welcome.
>
> zap
! Verb#=
> wait
= For  Verb"ANY"  Noun "ANY"  Object "ANY"
= For  Verb# or Name#=0  Noun#=0  Object#=0
~ Verb#= 0  StartIndex=
~ For  Verb"WAIT"
= For  Verb# or Name#=27  Noun#=0  Object#=0
= Verb#= 27  StartIndex= 0 EndIndex= -1
)"));
}

}  // namespace
}  // namespace talvo::test
