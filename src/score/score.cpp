// The score, QUIT's question and the final report.
#include "score/score.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/console.h"
#include "parser/parser.h"
#include "world/int16.h"

namespace talvo {
namespace {

// A room, noun or creature slot that the game uses: its name is not "none".
bool is_real(std::string_view name) { return name != "none"; }

int16_t possible_score(const World& w) {
    if (w.max_score > 0) return w.max_score;
    int16_t total = 0;
    for (int n = FirstRoom; n <= w.max_room && n <= LastRoomSlot; ++n) {
        if (is_real(w.room(n).name.view())) total = wrap16(total + w.room(n).points);
    }
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        if (is_real(w.noun(n).name.view())) total = wrap16(total + w.noun(n).points);
    }
    for (int n = FirstCreature; n <= w.max_creature && n <= LastCreatureSlot; ++n) {
        if (is_real(w.creature(n).name.view())) total = wrap16(total + w.creature(n).points);
    }
    return total;
}

struct RoomCounts {
    int16_t seen = 0;
    int16_t real = 0;  // the rooms a player can see
};

RoomCounts count_rooms(const World& w) {
    RoomCounts counts;
    for (int n = FirstRoom; n <= w.max_room && n <= LastRoomSlot; ++n) {
        if (w.room(n).seen_flag) counts.seen = wrap16(counts.seen + 1);
        if (is_real(w.room(n).name.view())) counts.real = wrap16(counts.real + 1);
    }
    return counts;
}

platform::GameOutcome outcome(const Game& g) {
    using platform::GameOutcome;
    const World& w = g.world;
    if (w.game_won) return GameOutcome::Won;
    if (w.player_dead) return GameOutcome::Dead;
    if (w.game_ended) return GameOutcome::Ended;
    if (g.console.input_ended) return GameOutcome::InputOver;
    return GameOutcome::Quit;
}

// Without a treasure room (0) a noun that is nowhere, not yet in play or
// gone, is in no treasure room either.
bool noun_scores(const Game& g, int n) {
    const World& w = g.world;
    return is_present(g, n) || (w.treasure_room != Nowhere && effective_location(g, n) == w.treasure_room);
}

int16_t sum_points(const Game& g, const PointsIndex& scoring) {
    const World& w = g.world;
    int16_t score = w.bonus_points;
    for (int16_t n : scoring.rooms) {
        const Room& room = w.rooms[static_cast<std::size_t>(n)];
        if (room.seen_flag) score = wrap16(score + room.points);
    }
    for (int16_t n : scoring.nouns) {
        if (noun_scores(g, n)) score = wrap16(score + w.nouns[static_cast<std::size_t>(n - FirstNoun)].points);
    }
    for (int16_t n : scoring.creatures) {
        if (is_present(g, n)) score = wrap16(score + w.creatures[static_cast<std::size_t>(n - FirstCreature)].points);
    }
    return score;
}

}  // namespace

// Every prompt counts the score (the status line), so only the rooms and
// things worth points are looked at: a few in most games, of some 400
// slots. The sum wraps at sixteen bits, so its order does not matter. A
// world whose indexes were never built has them found here.
int16_t compute_score(Game& g) {
    if (g.world.scoring.built) return sum_points(g, g.world.scoring);
    PointsIndex scoring;
    scoring.build(g.world);
    return sum_points(g, scoring);
}

void confirm_quit(Game& g) {
    g.out.write("Are you sure you want to quit now? (y/n) ");
    // Not read_yes_no: QUIT takes only the whole answer Y or YES, so that a
    // YELLOW or a YEP typed here does not end the game.
    const LineStr answer = read_command_line(g, platform::InputKind::YesNo);
    if (answer == "Y" || answer == "YES") {
        g.out.write_line("OK - quitting game.");
    } else if (!g.console.input_ended) {  // at the end of input the game ends as after a yes
        set_verb_word(g, "qwerty");
    }
}

void final_report(Game& g) {
    World& w = g.world;
    if (w.player_dead) {
        g.out.blank_line();
        g.out.write_line("*** You are dead. ***");
        g.out.blank_line();
    }
    if (w.game_won) {
        g.out.blank_line();
        g.out.write_line("*** Congratulations. You have won the game. ***");
        g.out.blank_line();
    }
    const RoomCounts rooms = count_rooms(w);
    g.out.write_line("You have seen " + std::to_string(rooms.seen) + " locations (out of " + std::to_string(rooms.real) +
                     "), in " + std::to_string(w.turn_count) + " turns.");
    g.out.write_line("Your score is " + std::to_string(compute_score(g)) + " out of a possible " +
                     std::to_string(possible_score(w)) + " points.");
    g.out.write_line("(This game was saved " + std::to_string(w.save_count) + " times and restored " +
                     std::to_string(w.restore_count) + " times.)");
}

platform::EndReport end_report(Game& g, int exit_status) {
    const RoomCounts rooms = count_rooms(g.world);
    platform::EndReport report;
    report.exit_status = exit_status;
    report.outcome = outcome(g);
    report.score = compute_score(g);
    report.possible_score = possible_score(g.world);
    report.turns = g.world.turn_count;
    report.rooms_seen = rooms.seen;
    report.rooms = rooms.real;
    return report;
}

}  // namespace talvo
