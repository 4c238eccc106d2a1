// The rule of the layers (DEVELOPERS.md, "Layers"), checked on the sources:
// each file includes headers of its own layer and of the layers below, and
// the only includes that go up are the ones the rule names; each layer's
// state is written only by that layer's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
// GCC 12 warns of a maybe-uninitialized std::function inside <regex>'s own
// automaton when the sanitizers are on: the library's code, not this file's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lower calls nothing higher. verbs and rooms share a level, where the
// verbs call the rooms and not the other way.
const std::map<std::string, int> Rank{
    {"platform", 0}, {"world", 1}, {"console", 2}, {"parser", 3},  {"score", 4},
    {"texts", 5},    {"rooms", 6}, {"verbs", 6},   {"metacmd", 7}, {"control", 8},
};

// game/game.h gathers the state headers of the layers and nothing else.
const std::set<std::string> GameMayInclude{
    "console/console_state.h", "console/game_out.h",  "control/control_state.h",
    "parser/parse_state.h",    "rooms/rooms_state.h", "texts/texts_state.h",
};

// The calls that go up because the game needs them: a layer (or one file)
// and the header it may include from above.
const std::set<std::pair<std::string, std::string>> Upward{};

// The state of each layer in Game, by member and by type, and the layer
// whose files alone write it. World and GameFiles are the game itself,
// which the rules of every layer change; GameOut is an object with its own
// calls.
const std::map<std::string, std::string> StateOwner{
    {"console", "console"}, {"parse", "parser"},    {"rooms", "rooms"},     {"texts", "texts"},
    {"turn", "control"},    {"control", "control"}, {"options", "control"},
};
const std::map<std::string, std::string> StateType{
    {"ConsoleState", "console"}, {"ParseState", "parse"},     {"RoomsState", "rooms"},   {"TextsState", "texts"},
    {"TurnState", "turn"},       {"ControlState", "control"}, {"RunOptions", "options"},
};

std::string layer_of_header(const std::string& header) { return header.substr(0, header.find('/')); }

bool allowed(const std::string& layer, const std::string& file, const std::string& header) {
    const std::string target = layer_of_header(header);
    if (target == layer) return true;
    if (Upward.contains({layer, header}) || Upward.contains({file, header})) return true;
    if (layer == "game") return target == "platform" || target == "world" || GameMayInclude.contains(header);
    if (target == "game") return Rank.at(layer) >= Rank.at("console");
    if (!Rank.contains(target)) return false;
    if (layer == "verbs" && target == "rooms") return true;
    return Rank.at(target) < Rank.at(layer);
}

// The header of a line `#include "layer/name.h"`, if the line is one.
std::optional<std::string> included(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 10, "#include \"") != 0) return std::nullopt;
    const std::size_t end = line.find('"', start + 10);
    if (end == std::string::npos) return std::nullopt;
    std::string header = line.substr(start + 10, end - start - 10);
    if (header.find('/') == std::string::npos) return std::nullopt;
    return header;
}

// A file of src/ in a layer's folder (files directly in src/ are programs
// above every layer).
struct Source {
    std::string layer;
    std::string relative;
    fs::path path;
};

std::vector<Source> sources(const fs::path& src) {
    std::vector<Source> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;
        found.push_back({relative.begin()->string(), relative.generic_string(), entry.path()});
    }
    return found;
}

std::vector<std::string> lines_of(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> include_violations(const fs::path& src) {
    std::vector<std::string> found;
    for (const Source& s : sources(src)) {
        if (s.layer != "game" && !Rank.contains(s.layer)) {
            found.push_back(s.relative + ": a folder of no layer");
            continue;
        }
        for (const std::string& line : lines_of(s.path)) {
            const std::optional<std::string> header = included(line);
            if (header && !allowed(s.layer, s.relative, *header)) found.push_back(s.relative + " includes " + *header);
        }
    }
    return found;
}

// The writes of another layer's state in one file's lines: an assignment,
// an increment or a non-const reference to a field of g.<state>, or to a
// field through a non-const reference to a state struct (a local or a
// parameter). The file names its line. Reading is free.
std::vector<std::string> foreign_writes(const std::string& layer, const std::string& file,
                                        const std::vector<std::string>& lines) {
    static const std::regex game_name(R"((?:^|[^\w])(?:const\s+)?Game\s*&\s*(\w+))");
    static const std::regex state_ref(
        R"((const\s+)?\b(ConsoleState|ParseState|RoomsState|TurnState|ControlState|RunOptions)\s*&\s*(\w+))");
    static const std::string assign = R"((?:\[[^\]]*\])?(?:\.\w+)*\s*(?:[-+*/%&|^]?=(?!=)|\+\+|--))";
    std::set<std::string> games{"g"};
    std::map<std::string, std::string> aliases;  // a reference to a state struct: its member in Game
    for (const std::string& line : lines) {
        for (std::sregex_iterator m(line.begin(), line.end(), game_name), end; m != end; ++m) {
            if ((*m)[0].str().find("const") == std::string::npos) games.insert((*m)[1]);
        }
        for (std::sregex_iterator m(line.begin(), line.end(), state_ref), end; m != end; ++m) {
            if (!(*m)[1].matched) aliases[(*m)[3]] = StateType.at((*m)[2]);
        }
    }
    std::vector<std::string> found;
    auto check = [&](const std::string& member, const std::string& field, int number) {
        const std::string& owner = StateOwner.at(member);
        if (owner == layer) return;
        found.push_back(file + ":" + std::to_string(number) + " writes " + member + "." + field + ", the state of " +
                        owner);
    };
    // One pattern per state member, over every name of a Game in the file.
    std::string names;
    for (const std::string& game : games) names += (names.empty() ? "" : "|") + game;
    struct Pattern {
        std::string member;
        std::regex written;
        std::regex const_ref;
    };
    std::vector<Pattern> patterns;
    for (const auto& [member, owner] : StateOwner) {
        const std::string field = "\\b(?:" + names + ")\\." + member + "\\.(\\w+)";
        patterns.push_back({member,
                            std::regex(field + assign + "|(?:\\+\\+|--)\\s*" + field +
                                       "|(?:^|[^\\w])\\w+\\s*&\\s*\\w+\\s*=\\s*" + field),
                            std::regex("const\\s+\\w+\\s*&\\s*\\w+\\s*=\\s*" + field)});
    }
    for (const auto& [alias, member] : aliases) {
        patterns.push_back({member, std::regex("(?:^|[^\\w.])" + alias + "\\.(\\w+)" + assign), std::regex("$^")});
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const int number = static_cast<int>(i) + 1;
        if (line.find('=') == std::string::npos && line.find("++") == std::string::npos &&
            line.find("--") == std::string::npos) {
            continue;
        }
        for (const Pattern& pattern : patterns) {
            for (std::sregex_iterator m(line.begin(), line.end(), pattern.written), end; m != end; ++m) {
                if (std::regex_search(line, pattern.const_ref)) continue;
                std::string name;
                for (std::size_t k = 1; k < m->size() && name.empty(); ++k) name = (*m)[k];
                check(pattern.member, name, number);
            }
        }
    }
    return found;
}

std::vector<std::string> state_violations(const fs::path& src) {
    std::vector<std::string> found;
    for (const Source& s : sources(src)) {
        if (!Rank.contains(s.layer)) continue;
        for (const std::string& v : foreign_writes(s.layer, s.relative, lines_of(s.path))) found.push_back(v);
    }
    return found;
}

TEST(Layers, EveryIncludeGoesDownOrIsANamedUpwardCall) {
    const std::vector<std::string> found = include_violations(fs::path(TALVO_SOURCE_DIR) / "src");
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(Layers, TheRuleRefusesAnIncludeFromAbove) {
    EXPECT_FALSE(allowed("rooms", "rooms/display.cpp", "verbs/verbs.h"));
    EXPECT_FALSE(allowed("world", "world/loader.cpp", "game/game.h"));
    EXPECT_FALSE(allowed("game", "game/game.h", "control/control.h"));
    EXPECT_FALSE(allowed("parser", "parser/text.cpp", "metacmd/metacmd.h"));
    EXPECT_FALSE(allowed("rooms", "rooms/display.cpp", "metacmd/metacmd.h"));
    EXPECT_FALSE(allowed("texts", "texts/listings.cpp", "rooms/rooms.h"));
    EXPECT_FALSE(allowed("verbs", "verbs/carrying.cpp", "metacmd/metacmd.h"));
    EXPECT_FALSE(allowed("platform", "platform/files.cpp", "control/start_up.h"));
    EXPECT_TRUE(allowed("metacmd", "metacmd/actions.cpp", "verbs/verbs.h"));
    EXPECT_TRUE(allowed("verbs", "verbs/dispatch.cpp", "rooms/rooms.h"));
    EXPECT_TRUE(allowed("console", "console/pager.cpp", "game/game.h"));
}

// The map of includes between layers: for each layer, the layers whose
// headers its files include, with the number of includes.
TEST(Layers, MapOfIncludesBetweenLayers) {
    std::map<std::string, std::map<std::string, int>> map;
    for (const Source& s : sources(fs::path(TALVO_SOURCE_DIR) / "src")) {
        for (const std::string& line : lines_of(s.path)) {
            const std::optional<std::string> header = included(line);
            if (header && layer_of_header(*header) != s.layer) ++map[s.layer][layer_of_header(*header)];
        }
    }
    std::cout << "Includes between layers (layer: included layer x count):\n";
    for (const auto& [layer, targets] : map) {
        std::cout << "  " << layer << ":";
        for (const auto& [target, count] : targets) std::cout << " " << target << " x" << count;
        std::cout << "\n";
    }
    EXPECT_FALSE(map["texts"].contains("rooms"));
    EXPECT_FALSE(map["rooms"].contains("metacmd"));
    EXPECT_FALSE(map["verbs"].contains("metacmd"));
    EXPECT_TRUE(map["metacmd"].contains("texts"));
}

TEST(Layers, EachLayersStateIsWrittenOnlyByItsOwnFiles) {
    const std::vector<std::string> found = state_violations(fs::path(TALVO_SOURCE_DIR) / "src");
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(Layers, TheStateScanFindsWritesFromAnotherLayer) {
    struct Case {
        const char* layer;
        const char* line;
        const char* found;  // empty when the line writes nothing of another layer
    };
    const Case cases[] = {
        {"console", "    g.control.line_count = 0;", "f.cpp:1 writes control.line_count, the state of control"},
        {"rooms", "    ++g.console.key_help_shown;", "f.cpp:1 writes console.key_help_shown, the state of console"},
        {"verbs", "    g.parse.typed_verb += \"X\";", "f.cpp:1 writes parse.typed_verb, the state of parser"},
        {"metacmd", "    bool& pending = g.turn.command_pending;",
         "f.cpp:1 writes turn.command_pending, the state of control"},
        {"parser", "void f(Game& game) { game.rooms.first_visit = true; }",
         "f.cpp:1 writes rooms.first_visit, the state of rooms"},
        {"rooms", "    ControlState& c = g.control; c.first_visit = true;",
         "f.cpp:1 writes control.first_visit, the state of control"},
        {"parser", "    g.parse.candidates[i].number = n;", ""},
        {"metacmd", "    if (g.turn.first_turn == true) return g.rooms.first_visit;", ""},
        {"metacmd", "    const ParseState& p = g.parse; int n = p.noun_number;", ""},
        {"verbs", "    const WordStr& verb = g.parse.verb_word;", ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> found = foreign_writes(c.layer, "f.cpp", {c.line});
        if (std::string(c.found).empty()) {
            EXPECT_TRUE(found.empty()) << c.line << ": " << ::testing::PrintToString(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.line << ": " << ::testing::PrintToString(found);
            EXPECT_EQ(found[0], c.found);
        }
    }
}

}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
