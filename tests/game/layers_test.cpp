// The rule of the layers (DEVELOPERS.md, "Layers"), checked on the sources:
// each file includes headers of its own layer and of the layers below, and
// the only includes that go up are the ones the rule names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lower calls nothing higher. verbs and rooms share a level, where the
// verbs call the rooms and not the other way.
const std::map<std::string, int> Rank{
    {"platform", 0}, {"world", 1}, {"console", 2}, {"parser", 3}, {"score", 4},
    {"texts", 5},    {"rooms", 6}, {"verbs", 6},   {"metacmd", 7}, {"control", 8},
};

// game/game.h gathers the state headers of the layers and nothing else.
const std::set<std::string> GameMayInclude{
    "console/console_state.h", "console/game_out.h", "control/control_state.h", "parser/parse_state.h",
};

// The calls that go up because the game needs them: a layer (or one file)
// and the header it may include from above.
const std::set<std::pair<std::string, std::string>> Upward{
};

bool allowed(const std::string& layer, const std::string& file, const std::string& header) {
    const std::string target = header.substr(0, header.find('/'));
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

std::vector<std::string> violations(const fs::path& src) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;
        const std::string layer = relative.begin()->string();
        if (layer != "game" && !Rank.contains(layer)) {
            found.push_back(relative.string() + ": a folder of no layer");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::optional<std::string> header = included(line);
            if (header && !allowed(layer, relative.string(), *header)) {
                found.push_back(relative.string() + " includes " + *header);
            }
        }
    }
    return found;
}

TEST(Layers, EveryIncludeGoesDownOrIsANamedUpwardCall) {
    const std::vector<std::string> found = violations(fs::path(TALVO_SOURCE_DIR) / "src");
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
    EXPECT_TRUE(allowed("metacmd", "metacmd/actions.cpp", "verbs/verbs.h"));
    EXPECT_FALSE(allowed("platform", "platform/files.cpp", "control/start_up.h"));
    EXPECT_TRUE(allowed("verbs", "verbs/dispatch.cpp", "rooms/rooms.h"));
    EXPECT_TRUE(allowed("console", "console/pager.cpp", "game/game.h"));
}

}  // namespace
