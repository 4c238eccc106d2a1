// Start-up, the prompt loop and the turn: each typed line is cut at " AND "
// and " THEN " and every piece goes through the parser, the author's
// commands, the standard verb, the room display and the creatures.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "control/control.h"
#include "metacmd/metacmd.h"
#include "parser/parser.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "rooms/rooms.h"
#include "score/score.h"
#include "texts/texts.h"
#include "verbs/save_restore.h"
#include "verbs/verbs.h"
#include "world/int16.h"

namespace talvo {
namespace {

constexpr std::string_view Prompt = "What Now? ";
constexpr std::string_view Then = " THEN ";
constexpr std::string_view And = " AND ";

bool is_repeat_word(std::string_view text) {
    std::string word = ascii::trim_upcase(text);
    return word == "AGAIN" || word == "G";
}

bool is_quit_word(const WordStr& verb) { return verb == "QUIT" || verb == "Q"; }

bool over(const Game& g) {
    const World& w = g.world;
    return is_quit_word(g.parse.verb_word) || w.player_dead || w.game_won || w.game_ended ||
           g.console.input_ended;
}

// Position of the first separator of the line, npos when it has none.
std::size_t first_separator(std::string_view line) {
    std::size_t t = line.find(Then);
    std::size_t a = line.find(And);
    return t < a ? t : a;
}

}  // namespace

// Start-up after the command line and loading: the title, the author's
// introduction, the instructions and the first room.
void start_game(Game& g) {
    ControlState& c = g.control;
    g.random.reseed(platform::session_seed(g.options.seed, platform::SystemClock()));
    stop_transcript(g);
    set_cursor_shape(g, CursorHidden);
    g.turn.new_life = true;
    start_room_display(g);
    c.last_command = " ";
    if (c.resume) {
        // Where the player left off: the room shown as newly entered.
        apply_saved_game(c.resume->now, g.world);
        c.undo = std::move(c.resume->undo);
        begin_turn(g);  // the image the kept steps lead back from
        c.resume.reset();
        clear_screen(g);
        show_room_as_entered(g);
        set_line_count(g, 0);
        c.game_started = true;
        g.out.blank_line();
        describe_room(g);
        return;
    }
    show_title(g);
    clear_screen(g);
    print_description(g, DescrKind::Intro, 0);
    wait_for_return(g);
    clear_screen(g);
    offer_instructions(g);
    if (!g.options.restore.empty()) {
        g.out.blank_line();
        restore_named(g, g.options.restore);
    }
    set_line_count(g, 0);
    c.game_started = true;
    g.out.blank_line();
    g.out.blank_line();
    describe_room(g);
}

bool game_is_over(const Game& g) { return over(g); }

namespace {

// COLORS: new colours, the screen redrawn, the room shown again.
void colour_command(Game& g) {
    set_colors(g, g.control.input_line);
    redraw_screen(g, g.world.score);
    g.out.blank_line();
    set_verb_word(g, "LOOK");
    describe_room(g);
}

void order_form(Game& g) {
    print_order_form(g);
    clear_screen(g);
    g.out.blank_line();
    g.out.write_line("You just received 10 extra points for printing the order form.");
    g.world.bonus_points = wrap16(g.world.bonus_points + 10);
    g.out.blank_line();
    set_verb_word(g, "LOOK");
    describe_room(g);
}

// The meta-commands of a turn: every-turn ones, those for anyone when a
// creature is addressed, then those for the verb or the addressee.
// REDIRECT rewrites the command's words, which are handed over for that.
void run_meta_commands(Game& g) {
    ParseState& p = g.parse;
    TurnState& t = g.turn;
    WordStr any_verb = "ANY";
    WordStr any_noun = "ANY";
    WordStr any_object = "ANY";
    const int16_t addressee = p.addressee;
    // The every-turn list runs as if no one were addressed.
    if (!execute_meta_commands(g, any_verb, any_noun, any_object, 0, 0)) t.command_pending = false;
    if (addressee != 0 && addressee != AnyoneAddressee) {
        if (!execute_meta_commands(g, p.verb_word, p.noun_word, p.object_word, AnyoneAddressee, addressee)) {
            t.command_pending = false;
        }
    }
    if (t.command_pending && !execute_meta_commands(g, p.verb_word, p.noun_word, p.object_word, addressee, addressee)) {
        t.command_pending = false;
    }
}

// One understood command: the turn itself.
void play_turn(Game& g) {
    World& w = g.world;
    ParseState& p = g.parse;
    w.turn_count = wrap16(w.turn_count + 1);
    TurnState& t = g.turn;
    t.first_turn = t.new_life;
    t.new_life = false;
    if (w.has_meta_commands) run_meta_commands(g);
    if (t.command_pending) t.command_pending = check_presence(g, p.noun_word, p.object_word);
    if (t.command_pending) dispatch_verb(g, p.verb_word, p.noun_word, p.prep_word, p.object_word);
    describe_room(g);
    creature_reactions(g);
    const Room& room = w.room(w.current_room);
    w.game_won = room.wins_game;
    w.game_ended = room.ends_game;
    if (!w.player_dead) w.player_dead = room.death_room;
}

// The pieces of one typed line. AGAIN (or G) alone repeats the last
// command; as a later piece of a line it repeats the piece before it, once.
}  // namespace

void cut_next_command(ControlState& c) { cut_next_command(c, first_separator(c.input_line.view())); }

void cut_next_command(ControlState& c, std::size_t cut) {
    std::string_view line = c.input_line.view();
    if (cut == std::string_view::npos) {
        c.command_text = c.input_line;
        c.more_commands = false;
    } else {
        c.more_commands = true;
        c.line_was_split = true;
        c.command_text = line.substr(0, cut);
        c.input_line = std::string(line.substr(cut + And.size()));
    }
}

namespace {

void play_commands(Game& g) {
    World& w = g.world;
    ControlState& c = g.control;
    ParseState& p = g.parse;
    bool first_piece = true;
    LineStr previous_piece;
    do {
        std::string_view line = c.input_line.view();
        // The separator is searched for once in each line the piece is cut
        // from: again only when AGAIN or a repeat word rewrote the line.
        std::size_t cut = first_separator(line);
        if (first_piece && (line == "AGAIN" || line == "G")) {
            c.input_line = c.last_command;
            cut = first_separator(c.input_line.view());
        } else {
            if (is_repeat_word(line.substr(0, cut))) {
                std::string rest = cut == std::string_view::npos ? std::string() : std::string(line.substr(cut));
                std::string repeated = (first_piece ? c.last_command.str() : previous_piece.str()) + rest;
                c.input_line = repeated;
                cut = first_separator(c.input_line.view());
            }
            c.last_command = c.input_line;
        }
        cut_next_command(c, cut);
        previous_piece = c.command_text;
        first_piece = false;
        g.turn.command_pending = true;
        parse_command(g, c.command_text, c.input_line.view(), c.line_was_split || c.more_commands);
        remember_verb(g);
        if (!p.parse_failed) play_turn(g);
        if (w.player_dead && !w.game_ended && w.max_lives > 0) resurrect(g);
        count_lines(g, 2);
    } while (!over(g) && !p.parse_failed && c.more_commands);
}

}  // namespace

// One prompt: status line, "What Now? ", the line and what it asks for.
void play_prompt(Game& g) {
    ControlState& c = g.control;
    g.world.score = compute_score(g);
    draw_status_line(g, g.world.score);
    g.out.write_out_tap();
    g.out.tell_tap_fault();  // a transcript that could not be written
    g.out.blank_line();
    g.out.write(Prompt);
    use_input_colors(g);
    set_cursor_shape(g, CursorInput);
    start_line(g);
    if (g.terminal.wants_turn_kept()) {
        g.out.write_out_tap();  // kept with the game: up to the prompt's line
        kept_game_text(g, c.kept_text);
        g.terminal.turn_kept(c.kept_text);
    }
    set_at_prompt(g, true);
    read_command_line(g, platform::InputKind::Command, c.input_line);
    set_at_prompt(g, false);
    // No more input can come: the game ends as after a confirmed QUIT.
    if (g.console.input_ended) return;
    if (std::optional<std::string> keyed = expand_key_escape(c.input_line.view())) c.input_line = *keyed;
    // The line as typed, for the undo step: kept apart while the line is
    // cleaned and cut, in storage of its own from turn to turn.
    c.typed_line = c.input_line;
    const std::string_view typed = c.typed_line.view();
    if (is_port_command(typed)) {
        set_cursor_shape(g, CursorHidden);
        use_text_colors(g);
        set_line_count(g, 0);
        run_port_command(g, typed);
        return;
    }
    begin_turn(g);
    normalise_line(g, c.input_line);
    take_addressee(g, c.input_line);
    c.line_was_split = false;
    c.more_commands = false;
    set_cursor_shape(g, CursorHidden);
    use_text_colors(g);
    set_line_count(g, 0);
    if (c.input_line.view().starts_with("COLORS")) {
        colour_command(g);
    } else if (c.input_line == "PRINT ORDER FORM") {
        order_form(g);
    } else {
        play_commands(g);
    }
    remember_turn(g, typed);
}

int play_game(Game& g) {
    start_game(g);
    while (!game_is_over(g)) play_prompt(g);
    finish_game(g);
    return 0;
}

void finish_game(Game& g) {
    // The screen's status line shows the last turn's score and move too.
    if (!g.terminal.is_line_mode()) {
        g.world.score = compute_score(g);
        draw_status_line(g, g.world.score);
    }
    final_report(g);
    g.world.descr_file.close();
    restore_cursor(g);
    g.out.finish_tap();  // a transcript's fault is told before the end
    g.terminal.game_ended(end_report(g, 0));
}

}  // namespace talvo
