/*
 * Turns a game source text into a compiled game, or into a list of faults that the caller gets
 * back in a report. compile_file reads the text and hands it to compile_to_directory, which has
 * compile_game parse the TOML and run a Compiler over the tree, then writes the files if no error
 * was found. Compiler::run reads the sections in a fixed order, then lays out the texts, counts
 * the things and checks the whole. A Failure thrown while reading is filed in the shared
 * Diagnostics and the run goes on, whereas TooManyErrors ends it.
 */
#include "compiler.h"

#include <algorithm>

#include "compiler_impl.h"
#include "platform/files.h"
#include "suggest.h"
#include "toml_syntax.h"
#include "world/tables.h"

namespace talvo {

// A line of 0 leaves the number out, so a fault of the whole game reads "castle.toml: message".
std::string CompileError::text() const {
    std::string where = file;
    if (line > 0) where += ":" + std::to_string(line);
    return where + (warning ? ": warning: " : ": ") + message;
}

namespace source {

// KindSpecial, and a mask of several kinds, match no case and come out as "place".
const char* kind_word(Kind kind) {
    switch (kind) {
    case KindRoom: return "room";
    case KindNoun: return "noun";
    case KindCreature: return "creature";
    default: return "place";
    }
}

namespace {

// A world holding only the built-in verb table, for looking words up.
std::unique_ptr<World> verb_world() {
    auto world = std::make_unique<World>();
    init_verb_table(*world);
    return world;
}

}  // namespace

// The tree and the diagnostics are held by reference, so both must outlive the compiler.
Compiler::Compiler(const toml::table& root, Diagnostics& diagnostics)
    : root_(root), diagnostics_(diagnostics), verbs_(verb_world()) {}

// A Failure gives up only the rest of this one read. Other exceptions pass through, which is how
// TooManyErrors gets up to compile_game.
void Compiler::guard(const std::function<void()>& read) {
    try {
        read();
    } catch (const Failure& f) {
        diagnostics_.error(f.line, f.message);
    }
}

void Compiler::run(CompiledGame& out) {
    check_top_level();
    World& w = out.world;
    // This points into the caller's world, so `out` must stay where it is until the run is over.
    message_ranges_ = &w.message_descr;
    w.verb_synonyms.fill(LineStr());
    // Questions and answers are numbered from 1; slot 0 is left alone.
    for (int q = 1; q <= QuestionCount; ++q) {
        w.questions[static_cast<std::size_t>(q)] = "NONE";
        w.answers[static_cast<std::size_t>(q)] = "NONE";
    }
    // An end before its start makes every command list empty until commands are filed under it.
    w.command_start.fill(0);
    w.command_end.fill(-1);
    read_part(Part::Objects, [&] { collect_objects(); });
    guard([&] { read_raw_lines(out); });
    read_part(Part::Exits, [&] { read_rooms(w); });
    read_part(Part::Places, [&] {
        read_nouns(w);
        read_creatures(w);
    });
    // Stays null when read_game throws; check_player_rooms accepts that and then has no node to
    // point at.
    const toml::node* start_node = nullptr;
    // The guard has to be inside read_part: it files the Failure as an error, and read_part then
    // sees the error count grow. The other way round, the exception would leave read_part before
    // the part was marked as failed.
    read_part(Part::Exits, [&] { guard([&] { start_node = read_game(out); }); });
    guard([&] { read_synonyms(w); });
    read_part(Part::Objects, [&] { guard([&] { read_questions(w); }); });
    read_part(Part::Objects, [&] { guard([&] { read_messages(); }); });
    read_part(Part::Commands, [&] { guard([&] { read_commands(w); }); });
    guard([&] { lay_out_texts(out); });
    // The counts are made from the locations of nouns and creatures, so they must wait until both
    // have been read.
    compute_counts(w);
    guard([&] { check_player_rooms(w, start_node); });
    // Warnings in every run, for the parts that compiled.
    check_warnings(out);
}

// Only errors mark a part as failed, not warnings. A part may be read in several steps, as Objects
// is, and one failed step marks it for the rest of the run.
void Compiler::read_part(Part part, const std::function<void()>& read) {
    const std::size_t before = diagnostics_.errors().size();
    read();
    if (diagnostics_.errors().size() != before) failed_.insert(part);
}

// The player always stands in a room: the game needs one to start in, and
// one to come back to while resurrections are on offer.
void Compiler::check_player_rooms(const World& w, const toml::node* game) {
    const toml::table* t = game != nullptr ? game->as_table() : nullptr;
    // Picks the node of the key itself when it was written, else the whole game node, so that the
    // error lands on the closest line there is.
    auto at = [&](std::string_view key) { return t != nullptr && t->get(key) != nullptr ? t->get(key) : game; };
    if (!w.is_room(w.start_room)) {
        diagnostics_.error(at("start_room"), highest_room_ > 0 ? "game: start_room must be a room of the game"
                                                               : "the game has no room: add a [[room]]");
    }
    // With max_lives at 0 the resurrection room is not checked and may be left unset.
    if (w.max_lives > 0 && !w.is_room(w.resurrection_room)) {
        diagnostics_.error(at("resurrection_room"), "game: resurrection_room must be a room of the game");
    }
}

// An unknown section is an error rather than skipped, so a misspelt heading can't silently drop
// part of the game.
void Compiler::check_top_level() {
    static const std::vector<std::string> known{"game",  "synonyms", "messages", "question",     "room",
                                                "noun",  "creature", "command",  "descriptions", "command_index"};
    for (auto&& [key, node] : root_) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            diagnostics_.error(&node, "unknown section " + in_quotes(key.str()) + did_you_mean(key.str(), known));
        }
    }
}

// Null means there is nothing to read, either because the key is absent, which is no fault, or
// because it has the wrong form, which has then been filed as an error.
const toml::array* Compiler::array_of_tables(std::string_view key) {
    const toml::node* node = root_.get(key);
    if (node == nullptr) return nullptr;
    const toml::array* array = node->as_array();
    if (array == nullptr || !array->is_array_of_tables()) {
        diagnostics_.error(node, "[[" + std::string(key) + "]] must be written as an array of tables");
        return nullptr;
    }
    return array;
}

// Tallies nouns and creatures by location in one map, as rooms, nouns and creatures share one
// range of numbers. Two nouns and one creature located in room 5 give that room an item_count of
// 3. A number in explicit_counts_ keeps the count it already has. Each loop is bounded by the
// slots as well as by the highest number in use, so a large maximum can't run past the tables.
void Compiler::compute_counts(World& w) {
    std::map<int, int> counts;
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) ++counts[w.noun(n).location];
    for (int c = FirstCreature; c <= w.max_creature && c <= LastCreatureSlot; ++c) {
        ++counts[w.creature(c).location];
    }
    auto count = [&](int location) { return static_cast<int16_t>(counts.count(location) ? counts[location] : 0); };
    // Carried and Worn are locations like the others here, but their totals go to the world
    // itself.
    if (explicit_counts_.count(Carried) == 0) w.carried_count = count(Carried);
    if (explicit_counts_.count(Worn) == 0) w.worn_count = count(Worn);
    for (int r = FirstRoom; r <= w.max_room && r <= LastRoomSlot; ++r) {
        if (explicit_counts_.count(r) == 0) w.room(r).item_count = count(r);
    }
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        if (explicit_counts_.count(n) == 0) w.noun(n).item_count = count(n);
    }
    for (int c = FirstCreature; c <= w.max_creature && c <= LastCreatureSlot; ++c) {
        if (explicit_counts_.count(c) == 0) w.creature(c).item_count = count(c);
    }
}

}  // namespace source

namespace {

std::vector<CompileError> placed(const std::vector<source::Fault>& faults, const std::string& file, bool warning) {
    std::vector<CompileError> list;
    for (const source::Fault& f : faults) list.push_back({file, f.line, f.message, warning});
    // By line; the faults without a line (the whole game's) come last.
    std::stable_sort(list.begin(), list.end(), [](const CompileError& a, const CompileError& b) {
        return (a.line == 0 ? INT32_MAX : a.line) < (b.line == 0 ? INT32_MAX : b.line);
    });
    return list;
}

}  // namespace

CompileReport compile_game(std::string_view source, std::string_view file_name, const CompileOptions& options) {
    std::string name(file_name);
    CompileReport report;
    toml::table root;
    try {
        root = toml::parse(source, name);
    } catch (const toml::parse_error& e) {
        // A syntax error leaves no tree to read, so it is the only error reported.
        report.errors.push_back({name, static_cast<int>(e.source().begin.line),
                                 source::syntax_message(e.description(), source)});
        return report;
    }
    // A limit of 0 is taken as 1.
    std::size_t limit = std::max<std::size_t>(1, options.error_limit);
    // Lives outside the try block so that the faults filed before a stop can still be reported.
    source::Diagnostics diagnostics(limit);
    auto game = std::make_unique<CompiledGame>();
    bool stopped = false;
    try {
        source::Compiler compiler(root, diagnostics);
        compiler.run(*game);
    } catch (const source::TooManyErrors&) {
        stopped = true;
    }
    report.errors = placed(diagnostics.errors(), name, false);
    report.warnings = placed(diagnostics.warnings(), name, true);
    if (stopped) {
        // Added after the sorting, so it stays the last entry.
        report.errors.push_back({name, 0, "stopped after " + std::to_string(limit) + " errors"});
    }
    // Applies only when there are no real errors. The entries keep their warning flag, so their
    // text still says "warning:".
    if (options.warnings_are_errors && report.errors.empty() && !report.warnings.empty()) {
        for (CompileError& w : report.warnings) report.errors.push_back(w);
        report.warnings.clear();
    }
    if (report.errors.empty()) report.game = std::move(*game);
    return report;
}

// Runs with the default options, so warnings don't prevent a game. An empty error list means
// compile_game has set the game, which makes the dereference valid.
std::variant<CompiledGame, CompileError> compile_source(std::string_view source, std::string_view file_name) {
    CompileReport report = compile_game(source, file_name);
    if (!report.errors.empty()) return report.errors.front();
    return std::move(*report.game);
}

GameFileSet game_files(const CompiledGame& game) {
    GameFileSet files = encode_game(game.world, game.descr_lines);
    if (game.title) files.ttl = dos_text(*game.title);
    if (game.instructions) files.ins = dos_text(*game.instructions);
    return files;
}

CompileReport compile_to_directory(std::string_view source, std::string_view file_name, const std::string& directory,
                                   const std::string& game_name, const CompileOptions& options) {
    CompileReport report;
    // The player cuts a longer name, and then finds none of the files.
    if (game_name.empty() || game_name.size() > MaxGameNameLength) {
        report.errors.push_back({std::string(file_name), 0,
                                 "game name \"" + game_name + "\" is " + std::to_string(game_name.size()) +
                                     " characters long; it must have 1 to " + std::to_string(MaxGameNameLength) +
                                     " (give one with -n)"});
        return report;
    }
    report = compile_game(source, file_name, options);
    if (!report.ok()) return report;
    if (auto error = write_game_files(directory, game_name, game_files(*report.game))) {
        // The report still holds the game after a failed write, but ok() is false because of this
        // error.
        report.errors.push_back({std::string(file_name), 0, *error});
    }
    return report;
}

CompileReport compile_file(const std::string& source_path, const std::string& directory,
                           const std::string& game_name, const CompileOptions& options) {
    // The path also serves as the file name in the faults.
    std::optional<std::string> source = platform::read_file(source_path);
    if (!source) {
        CompileReport report;
        report.errors.push_back({source_path, 0, "cannot be read"});
        return report;
    }
    return compile_to_directory(*source, source_path, directory, game_name, options);
}

}  // namespace talvo
