// A fixture game of tests/verbs/games for the verb handler tests: each
// command is parsed as a turn parses it and handed to one handler, so a
// case shows exactly what that handler prints and changes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "parser/parser.h"
#include "platform/test_terminal.h"
#include "texts/texts.h"
#include "verbs/verbs.h"

namespace talvo::testing {

// The source text of tests/verbs/games/<file>.
[[nodiscard]] std::string fixture_source(std::string_view file);

// A handler as a test hands the parsed command to it.
using Handler = void (*)(Game&);

inline void Get(Game& g) { get_noun(g, g.parse.noun_word); }
inline void GetAll(Game& g) { get_all(g); }
inline void Wear(Game& g) { wear_noun(g, g.parse.noun_word); }
inline void WearAll(Game& g) { wear_all(g); }
inline void Drop(Game& g) { drop_noun(g, g.parse.noun_word); }
inline void DropAll(Game& g) { drop_all(g); }
inline void RemoveAll(Game& g) { remove_all(g); }
inline void Inventory(Game& g) { show_inventory(g); }
inline void Put(Game& g) { put_noun(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Open(Game& g) { open_noun(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Close(Game& g) { close_noun(g, g.parse.noun_word); }
inline void Lock(Game& g) { lock_noun(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Unlock(Game& g) { unlock_noun(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Attack(Game& g) { attack(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Fire(Game& g) { fire(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Throw(Game& g) { throw_thing(g, g.parse.noun_word, g.parse.prep_word, g.parse.object_word); }
inline void Tell(Game& g) { tell(g, g.parse.noun_word, g.parse.object_word); }
inline void Ask(Game& g) { ask(g, g.parse.noun_word, g.parse.object_word); }
inline void Eat(Game& g) { eat(g, g.parse.noun_word); }
inline void Drink(Game& g) { drink(g, g.parse.noun_word); }
inline void Read(Game& g) { read_thing(g, g.parse.noun_word); }
inline void Examine(Game& g) { examine(g, g.parse.noun_word); }
inline void Light(Game& g) { light(g, g.parse.noun_word); }
inline void Extinguish(Game& g) { extinguish(g, g.parse.noun_word); }

class VerbGame {
public:
    // Compiles and loads tests/verbs/games/<file>.
    explicit VerbGame(std::string_view file);
    ~VerbGame();
    VerbGame(const VerbGame&) = delete;
    VerbGame& operator=(const VerbGame&) = delete;

    Game& game();
    // What was printed since the last call (or the last run), taken.
    std::string take_text();

    // Parses the line as one command of a turn and, if it parsed, hands it
    // to the handler; returns what the handler printed. A line that fails
    // to parse fails the test with the parser's message.
    std::string run(std::string_view line, Handler handler);

    // The number of the noun or creature with that name, of the room with
    // that name; a name that is not in the game fails the test and gives 0.
    int thing(std::string_view name);
    int room(std::string_view name);
    // Puts the player into the room with that name.
    void enter(std::string_view name);

    // Shorthands for the records by name.
    Noun& noun(std::string_view name) { return game().world.noun(thing(name)); }
    Creature& creature(std::string_view name) { return game().world.creature(thing(name)); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One command of a case and the exact text its handler prints.
struct Step {
    const char* line;
    Handler handler;
    const char* expected;
};

// A case: the room the player starts in, then commands in order.
struct Case {
    const char* name;
    const char* room;
    std::vector<Step> steps;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Plays the case on a fresh load of the fixture and checks every step.
inline void play_case(std::string_view file, const Case& c) {
    VerbGame v(file);
    v.enter(c.room);
    for (const Step& step : c.steps) {
        EXPECT_EQ(v.run(step.line, step.handler), step.expected) << "after " << step.line;
    }
}

inline std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

}  // namespace talvo::testing
