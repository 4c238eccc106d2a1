/*
 * Generates the benchmark worlds as TOML text, and the lists of typed commands that are played in
 * them. Each source is put together in a string stream, section by section: header, messages,
 * rooms, nouns, creatures and commands, with the container chain taking only the header, the rooms
 * and its own boxes. Nothing here is random, so the same arguments give the same text on each
 * call. The walks work out where things lie from the same small functions that wrote their
 * locations, so a change to a placement formula moves the world and the walk together. A walk
 * assumes that play starts in r2 and that its moves succeed.
 */
#include "big_game.h"

#include <array>
#include <cstddef>
#include <sstream>
#include <string_view>

namespace talvo::bench {
namespace {

// The column picks the adjective and the row the kind, so no two rooms share a name: row 1, column
// 0 is the Dusty Cellar. A wider grid would still compile, but std::array fills the missing
// entries with empty views and the new rooms would lose half their name; a narrower one fails to
// compile until words are removed.
constexpr std::array<std::string_view, GridWidth> RoomAdjectives{
    "Dusty", "Narrow", "Vaulted", "Mossy", "Crooked", "Silent", "Windy", "Flooded", "Gilded", "Sunken", "Ruined"};
// One kind per row; the same rule holds here as for the adjectives when the number of rows
// changes.
constexpr std::array<std::string_view, GridRows> RoomKinds{
    "Passage", "Cellar", "Gallery", "Chapel",  "Cavern",   "Courtyard", "Library", "Armoury",  "Kitchen",
    "Stairwell", "Garden", "Tower", "Vault", "Crypt", "Landing", "Pantry", "Cloister", "Hall"};
constexpr std::array<std::string_view, 6> Materials{"damp stone", "old oak", "crumbling brick",
                                                    "rough granite", "painted plaster", "black marble"};
constexpr std::array<std::string_view, 5> Smells{"candle wax", "wet earth", "old books", "woodsmoke", "rust"};

// Generic things: name, synonyms (empty: none), adjectives to cycle through.
struct ThingKind {
    std::string_view name;
    // Already quoted and separated by commas, since it is pasted as it stands between the brackets
    // of a TOML array. The lists repeat the name itself as their first entry.
    std::string_view synonyms;
};
constexpr std::array<ThingKind, 12> NounKinds{{{"BOOK", "\"BOOK\", \"TOME\", \"VOLUME\""},
                                               {"SCROLL", ""},
                                               {"CANDLE", "\"CANDLE\", \"TAPER\""},
                                               {"ROPE", ""},
                                               {"GOBLET", "\"GOBLET\", \"CUP\", \"CHALICE\""},
                                               {"MAP", ""},
                                               {"DAGGER", "\"DAGGER\", \"KNIFE\""},
                                               {"RING", ""},
                                               {"BOTTLE", "\"BOTTLE\", \"FLASK\""},
                                               {"FEATHER", ""},
                                               {"SHIELD", ""},
                                               {"CLOCK", "\"CLOCK\", \"TIMEPIECE\""}}};
constexpr std::array<std::string_view, 8> ThingAdjectives{"WORN", "SMALL", "HEAVY", "SHINY",
                                                          "DUSTY", "CARVED", "BROKEN", "GOLDEN"};
constexpr std::array<ThingKind, 10> CreatureKinds{{{"OWL", ""},
                                                   {"CAT", "\"CAT\", \"MOGGY\""},
                                                   {"DWARF", ""},
                                                   {"GHOST", "\"GHOST\", \"SPIRIT\", \"SPECTRE\""},
                                                   {"RAT", ""},
                                                   {"MONK", ""},
                                                   {"TOAD", ""},
                                                   {"KNIGHT", "\"KNIGHT\", \"WARRIOR\""},
                                                   {"BAT", ""},
                                                   {"GNOME", ""}}};
constexpr std::array<std::string_view, 3> Genders{"it", "she", "he"};

// Rooms are numbered row by row from 2, the start room. With a width of 11, row 0 holds rooms 2 to
// 12 and row 1, column 0 is room 13.
int room_at(int row, int column) { return 2 + row * GridWidth + column; }

// Where the generic things and the creatures are, and what they are called.
constexpr int FirstGenericNoun = 211;
// Steps of 7 rooms, wrapped at the number of rooms: noun 211 lies in room 2, 212 in room 9, 213 in
// room 16. The step shares no factor with 198, so in a grid of that many rooms the 89 nouns all
// lie in different rooms.
int noun_room(int n) { return 2 + ((n - FirstGenericNoun) * 7) % BenchRooms; }
// The kind changes with each noun and the adjective only after a full round of kinds. The literal
// 12, and the 8 below, are the lengths of the tables and must follow them.
const ThingKind& noun_kind(int n) { return NounKinds[static_cast<std::size_t>((n - FirstGenericNoun) % 12)]; }
// 211 to 222 are WORN, 223 to 234 SMALL, and so on. The 89 nouns are fewer than the 12 x 8 = 96
// pairs, so adjective and kind together name exactly one of them, while the kind alone is shared
// by several.
std::string_view noun_adjective(int n) {
    return ThingAdjectives[static_cast<std::size_t>((n - FirstGenericNoun) / 12 % 8)];
}
// Every second room from room 3. In a grid of 198 rooms creature 398 gets room 199, and 399 wraps
// round to room 4 instead of running off the end.
int creature_room(int c) { return 3 + ((c - 300) * 2) % (BenchRooms - 1); }
const ThingKind& creature_kind(int c) { return CreatureKinds[static_cast<std::size_t>((c - 300) % 10)]; }
// A hundred creatures share 10 x 8 = 80 pairs, so names come round again: creature 380 is a WORN
// OWL just as creature 300 is.
std::string_view creature_adjective(int c) {
    return ThingAdjectives[static_cast<std::size_t>((c - 300) / 10 % 8)];
}

// Changes ASCII letters only, independent of the locale; spaces and other bytes pass through.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void write_rooms(std::ostringstream& s) {
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridWidth; ++column) {
            const int r = room_at(row, column);
            const std::string name = std::string(RoomAdjectives[static_cast<std::size_t>(column)]) + " " +
                                     std::string(RoomKinds[static_cast<std::size_t>(row)]);
            // Collects the directions as they are written, so that the description names the same
            // ways as the exits table.
            std::string ways;
            s << "[[room]]\nid = \"r" << r << "\"\nname = \"" << name << "\"\nexits = {";
            const char* sep = " ";
            // Writes one exit and notes its direction. The separator starts as a space and turns
            // into a comma after the first exit, so a corner room needs no special case: room 2 in
            // a grid 11 wide gives { south = "r13", east = "r3" } and the text "south, east".
            auto exit = [&](const char* direction, int to) {
                s << sep << direction << " = \"r" << to << "\"";
                sep = ", ";
                ways += ways.empty() ? direction : std::string(", ") + direction;
            };
            if (row > 0) exit("north", room_at(row - 1, column));
            if (row + 1 < GridRows) exit("south", room_at(row + 1, column));
            if (column + 1 < GridWidth) exit("east", room_at(row, column + 1));
            if (column > 0) exit("west", room_at(row, column - 1));
            s << " }\n";
            // Material and smell repeat with periods 6 and 5, so a pair comes back only after 30
            // rooms. The room number on the sign makes each description different even so.
            s << "description = \"\"\"You are in the " << lower(name) << ". The walls are of "
              << Materials[static_cast<std::size_t>(r % 6)] << ",\nand the air smells of "
              << Smells[static_cast<std::size_t>(r % 5)] << ". Ways lead " << ways
              << ".\nA faded sign on the wall reads ROOM " << r << ".\"\"\"\n";
            s << "help = \"Nothing here needs solving; try another room.\"\n";
            s << "points = " << (r % 10 == 0 ? 1 : 0) << "\n\n";
        }
    }
}

// Nouns 200..299. The start room (2) holds three lamps, an open wooden box
// and a silver coin; the player carries a leather bag and a brass key; an
// iron chest in room 3 holds a gem. The rest lie along the grid, several of
// a kind, so that their names have namesakes all over the world.
void write_nouns(std::ostringstream& s) {
    constexpr std::array<std::string_view, 5> LampAdjectives{"BRASS", "RED", "BLUE", "GREEN", "SILVER"};
    constexpr std::array<int, 5> LampRooms{2, 2, 2, 3, 100};
    // These five lamps and the six things below are the eleven nouns before FirstGenericNoun: 200
    // + 11 = 211, and 89 generic ones make up the hundred. The ids made here, such as red_lamp,
    // are used by name in write_commands.
    for (std::size_t i = 0; i < LampAdjectives.size(); ++i) {
        s << "[[noun]]\nid = \"" << lower(LampAdjectives[i]) << "_lamp\"\nname = \"LAMP\"\nadjective = \""
          << LampAdjectives[i] << "\"\nsynonyms = [\"LAMP\", \"LANTERN\"]\nshort = \"There is a "
          << lower(LampAdjectives[i]) << " lamp here.\"\ndescription = \"A " << lower(LampAdjectives[i])
          << " oil lamp with a glass chimney.\"\nlocation = \"r" << LampRooms[i]
          << "\"\nweight = 2\nsize = 2\nmovable = true\nlight_source = true\n\n";
    }
    // A raw string ends at the first closing parenthesis followed by a quote, so the text must not
    // contain that pair. A location may be a room, another noun (the gem is in the chest) or
    // "carried". The commands refer to the ids box, coin and key, and the opening of walk_lines
    // names the box, the coin and the bag.
    s << R"([[noun]]
id = "box"
name = "BOX"
adjective = "WOODEN"
short = "An open wooden box stands here."
description = """A sturdy wooden box with a hinged lid.
Someone has carved initials into its side."""
location = "r2"
weight = 5
size = 10
movable = true
closable = true
is_open = true

[[noun]]
id = "coin"
name = "COIN"
adjective = "SILVER"
synonyms = ["COIN", "PIECE"]
short = "A silver coin glints on the floor."
description = "A silver coin with a king's head on it."
location = "r2"
weight = 1
size = 1
movable = true
points = 5

[[noun]]
id = "chest"
name = "CHEST"
adjective = "IRON"
short = "A heavy iron chest sits in a corner."
description = "An iron chest, bound with bands of steel."
location = "r3"
weight = 90
size = 90
closable = true

[[noun]]
id = "gem"
name = "GEM"
adjective = "GREEN"
short = "A green gem sparkles here."
description = "A green gem the size of a thumbnail."
location = "chest"
weight = 1
size = 1
movable = true
points = 10

[[noun]]
id = "bag"
name = "BAG"
adjective = "LEATHER"
short = "A leather bag lies here."
description = "A leather bag with a drawstring."
location = "carried"
weight = 1
size = 3
movable = true
closable = true
is_open = true

[[noun]]
id = "key"
name = "KEY"
adjective = "BRASS"
short = "A brass key lies here."
description = "A small brass key."
location = "carried"
weight = 1
size = 1
movable = true

)";
    // 211..299: 89 things of 12 kinds, spread over the grid.
    for (int n = FirstGenericNoun; n <= 299; ++n) {
        const ThingKind& kind = noun_kind(n);
        const std::string_view adjective = noun_adjective(n);
        const int room = noun_room(n);
        s << "[[noun]]\nid = \"n" << n << "\"\nname = \"" << kind.name << "\"\nadjective = \"" << adjective << "\"\n";
        // The key is left out altogether when a kind has no synonyms, rather than written as an
        // empty array.
        if (!kind.synonyms.empty()) s << "synonyms = [" << kind.synonyms << "]\n";
        s << "short = \"There is a " << lower(adjective) << " " << lower(kind.name) << " here.\"\n"
          << "description = \"\"\"A " << lower(adjective) << " " << lower(kind.name)
          << ", much like any other.\nIt is marked with the number " << n << ".\"\"\"\n"
          << "location = \"r" << room << "\"\nweight = 1\nsize = 1\nmovable = true\n"
          << "readable = " << (kind.name == "BOOK" || kind.name == "SCROLL" || kind.name == "MAP" ? "true" : "false")
          << "\npushable = true\npullable = true\n\n";
    }
}

// Creatures 300..399, one in every second room, none hostile.
void write_creatures(std::ostringstream& s) {
    for (int c = 300; c <= 399; ++c) {
        const ThingKind& kind = creature_kind(c);
        const std::string_view adjective = creature_adjective(c);
        const int room = creature_room(c);
        s << "[[creature]]\nid = \"c" << c << "\"\nname = \"" << kind.name << "\"\nadjective = \"" << adjective
          << "\"\n";
        if (!kind.synonyms.empty()) s << "synonyms = [" << kind.synonyms << "]\n";
        s << "short = \"A " << lower(adjective) << " " << lower(kind.name) << " watches you.\"\n"
          << "description = \"\"\"The " << lower(kind.name) << " looks back at you.\nIt seems to be number " << c
          << ".\"\"\"\nlocation = \"r" << room << "\"\ngender = \"" << Genders[static_cast<std::size_t>(c % 3)]
          << "\"\npatience = 3\nattack_limit = 2\n\n";
    }
}

void write_messages(std::ostringstream& s) {
    s << "[messages]\n";
    // The commands of the full game print numbers from 1 to 209, so 250 leaves room above the
    // highest one used.
    for (int m = 1; m <= 250; ++m) {
        s << m << " = \"\"\"Message " << m << " of the benchmark game: $NOUN$ and #VAR1# appear in it.";
        if (m % 3 == 0) s << "\nIt has a second line, as longer messages do.";
        s << "\"\"\"\n";
    }
    s << "\n";
}

// Writes one record; an empty noun leaves the key out. It has no way to write a verb or a
// redirect, so records that need those are written by hand in write_commands and must be added to
// its tally there.
void command(std::ostringstream& s, std::string_view under, std::string_view noun, const std::string& tokens) {
    s << "[[command]]\nunder = \"" << under << "\"\n";
    if (!noun.empty()) s << "noun = \"" << noun << "\"\n";
    s << "tokens = \"" << tokens << "\"\n\n";
}

// 400 records: 150 every-turn commands, 246 under verbs and creatures, two
// REDIRECTs with their targets.
void write_commands(std::ostringstream& s) {
    // The running tally decides how many filler records are added at the end, so each record
    // written without add has to raise it too.
    int records = 0;
    auto add = [&](std::string_view under, std::string_view noun, const std::string& tokens) {
        command(s, under, noun, tokens);
        ++records;
    };
    auto n = [](int number) { return std::to_string(number); };

    // Every turn (ANY): bookkeeping, a first-visit message for 120 rooms,
    // OR chains over rooms, and a few conditions on the player's state.
    add("ANY", "", "FIRST_TURN COUNTER_START 1 VAR_SET 1 0 DONE");
    add("ANY", "", "VAR_ADD 1 1 DONE");
    // Room r uses flag r and message r - 1: room 2 has flag 2 and message 1, room 121 has flag 121
    // and message 120. The flag is set with the message, so the message comes on the first visit
    // only. The single remarks further down use flags from 200 up and stay clear of these.
    for (int r = 2; r <= 121; ++r) {
        add("ANY", "", "AT_ROOM r" + n(r) + " FLAG_OFF " + n(r) + " PRINT_MESSAGE " + n(r - 1) + " FLAG_SET " + n(r) +
                           " DONE");
    }
    for (int i = 0; i < 20; ++i) {
        // Three rooms, 3 apart, with 9 between one chain and the next: rooms 2, 5 and 8, then 11,
        // 14 and 17, up to 173, 176 and 179. No room is in two chains.
        const int a = 2 + i * 9, b = a + 3, c = a + 6;
        add("ANY", "", "AT_ROOM r" + n(a) + " OR AT_ROOM r" + n(b) + " OR AT_ROOM r" + n(c) + " VAR_ADD 2 1 DONE");
    }
    add("ANY", "", "TURNS_GT 40 FLAG_OFF 200 PRINT_MESSAGE 200 FLAG_SET 200 DONE");
    add("ANY", "", "IS_CARRIED red_lamp NOT IS_ON red_lamp VAR_ADD 3 1 DONE");
    add("ANY", "", "COUNTER_GT 1 30 FLAG_OFF 201 PRINT_MESSAGE 201 FLAG_SET 201 DONE");
    add("ANY", "", "VAR_LT 1 30000 IS_PRESENT box VAR_ADD 4 1 DONE");
    add("ANY", "", "CHANCE 50 VAR_ADD 5 1 DONE");
    add("ANY", "", "AT_ROOM_GT 100 VAR_ADD 6 1 DONE");
    add("ANY", "", "LOAD_WEIGHT_GT 0 CARRYING_SOMETHING VAR_ADD 7 1 DONE");
    // Comes true in the walk once the coin has been put in the wooden box; flag 202 keeps the
    // message from being printed again.
    add("ANY", "", "IS_LOCATED_AT coin box NOT FLAG_ON 202 PRINT_MESSAGE 202 FLAG_SET 202 DONE");

    // Under verbs: a remark for every thing examined, refusals for lamps
    // already held, pushing and pulling, and the points of DROP.
    for (int t = FirstGenericNoun; t <= 299; ++t) {
        // Messages 121 to 199, following those of the first visits: noun 237 gets 121, as 237 is 3
        // x 79, and noun 211 gets 121 + 53 = 174.
        add("EXAMINE", "", "NOUN_IS n" + n(t) + " PRINT_MESSAGE " + n(121 + t % 79) + " DONE");
    }
    for (const char* lamp : {"brass_lamp", "red_lamp", "blue_lamp", "green_lamp", "silver_lamp"}) {
        add("GET", "LAMP", std::string("NOUN_IS ") + lamp + " IS_CARRIED " + lamp + " PRINT_MESSAGE 203 END_TURN");
    }
    add("DROP", "", "AT_ROOM r2 NOUN_POINTS_GT 0 ADD_POINTS 1 DONE");
    for (int t = FirstGenericNoun; t <= 250; ++t) add("PUSH", "", "NOUN_IS n" + n(t) + " PRINT_MESSAGE 204 END_TURN");
    for (int t = 251; t <= 290; ++t) add("PULL", "", "NOUN_IS n" + n(t) + " PRINT_MESSAGE 205 END_TURN");
    for (int c = 300; c <= 349; ++c) {
        // Written by hand because the record names a verb as well as the creature. DUMMY_VERB2 is
        // HELLO or HI by the synonyms in the header, which is what GridWalk says to creatures.
        // Only the first 50 creatures have such a record.
        s << "[[command]]\nunder = \"c" << c << "\"\nverb = \"DUMMY_VERB2\"\n"
          << "tokens = \"PRINT_MESSAGE 206 END_TURN\"\n\n";
        ++records;
    }
    add("ANYONE", "", "ADDRESSEE_PRESENT PRINT_MESSAGE 207 END_TURN");
    add("DUMMY_VERB2", "", "PRINT_MESSAGE 208 END_TURN");
    add("INVENTORY", "", "CARRYING_NOTHING PRINT_MESSAGE 209 END_TURN");
    add("LOOK", "", "AT_ROOM_LT 50 VAR_ADD 8 1 DONE");
    // SNATCH is GET, PEER is EXAMINE, through REDIRECT.
    s << "[[command]]\nunder = \"DUMMY_VERB1\"\ntokens = \"REDIRECT\"\n"
         "redirect = { verb = \"GET\", noun = \"NOUN\", object = \"OBJECT\" }\n\n";
    s << "[[command]]\nunder = \"DUMMY_VERB3\"\ntokens = \"REDIRECT\"\n"
         "redirect = { verb = \"EXAMINE\", noun = \"NOUN\", object = \"OBJECT\" }\n\n";
    // Each REDIRECT counts as two records, itself and its target, so the two tables above add 4.
    // That brings the tally to 150 + 229 + 4 = 383 and leaves 17 remarks, SCORE_GT 0 to SCORE_GT
    // 16.
    records += 4;
    // The rest: scoring remarks, so that the game holds the full 400.
    const int remarks = 400 - records;
    for (int i = 0; i < remarks; ++i) add("SCORE", "", "SCORE_GT " + n(i) + " VAR_ADD 9 1 DONE");
}

// The max game's 400 every-turn commands under ANY. Each has three
// conditions that hold all game long (the walk never drops the brass key,
// turn counts stay positive, variable 1 stays 0) and a VAR_ADD; every tenth
// also rolls CHANCE 5 before it. With `longest`, every record fills all 30
// slots with conditions that hold, so that all of them are evaluated.
void write_every_turn_commands(std::ostringstream& s, bool longest) {
    auto n = [](int number) { return std::to_string(number); };
    for (int i = 0; i < 400; ++i) {
        // Uses variables 2 to 25 in turn and never variable 1, since the conditions rely on that
        // one staying at 0.
        const std::string add = "VAR_ADD " + n(2 + i % 24) + " 1";
        std::string tokens;
        if (longest) {
            // 7 x 3 + 2 + 2 + 3 + 1 + 1 = 30 slots.
            for (int k = 0; k < 7; ++k) tokens += "VAR_LT 1 " + n(1000 + k) + " ";
            // Rooms start at 2, so AT_ROOM_GT 1 holds everywhere, and no record of this game sets
            // flags 250 to 254. Changing the number of slots in any part means working the sum
            // above out again.
            tokens += "AT_ROOM_GT 1 FLAG_OFF " + n(250 + i % 5) + " " + add + " CARRYING_SOMETHING DONE";
        } else {
            tokens = "IS_CARRIED key TURNS_GT 0 VAR_LT 1 " + n(100 + i) + " ";
            if (i % 10 == 0) tokens += "CHANCE 5 ";
            tokens += add;
        }
        command(s, "ANY", "", tokens);
    }
}

// The start room must be the one where GridWalk begins, row 0 and column 0. The synonyms give the
// DUMMY verbs the words that the walks type: SNATCH, HELLO and PEER. The intro goes between triple
// quotes, so it may run over several lines but must not contain triple quotes itself.
std::string header(std::string_view intro) {
    std::ostringstream s;
    s << "[game]\nstart_room = \"r2\"\ntreasure_room = \"r2\"\nmax_lives = 2\nintro = \"\"\"" << intro << "\"\"\"\n\n"
      << "[synonyms]\nDUMMY_VERB1 = [\"SNATCH\"]\nDUMMY_VERB2 = [\"HELLO\", \"HI\"]\nDUMMY_VERB3 = [\"PEER\"]\n\n"
      << "[[question]]\ntext = \"What is the password?\"\nanswer = \"SWORDFISH\"\n\n";
    return s.str();
}

// A walk over the grid from the start room, row by row: east along the
// first row, south, west along the second, and so on, turning back north
// after the last row and south again after the first. In each room it
// reaches, the things there are examined, every second creature met is
// greeted, and halfway along every second row it looks around.
class GridWalk {
public:
    // Appends the commands of one step: the move and what follows it in the
    // room reached.
    void step(std::vector<std::string>& l) {
        // Goes on along the row while there is a column left in the current direction; otherwise
        // it changes row. Either way a step adds at least one command, which is what ends the
        // loops that fill a list up to a count.
        if ((eastward_ && column_ + 1 < GridWidth) || (!eastward_ && column_ > 0)) {
            l.push_back(eastward_ ? "E" : "W");
            column_ += eastward_ ? 1 : -1;
        } else {
            // The turn at the last or first row has to come before the move, or the position would
            // leave the grid and room_at would give a room that does not exist.
            if ((southward_ && row_ + 1 == GridRows) || (!southward_ && row_ == 0)) southward_ = !southward_;
            l.push_back(southward_ ? "S" : "N");
            row_ += southward_ ? 1 : -1;
            // The next row is walked the other way, beginning in the column where this one ended.
            eastward_ = !eastward_;
        }
        const int here = room_at(row_, column_);
        for (int n = FirstGenericNoun; n <= 299; ++n) {
            // Goes by where the source first put the noun, not by where play may have taken it
            // since.
            if (noun_room(n) == here) {
                l.push_back("EXAMINE " + std::string(noun_adjective(n)) + " " + std::string(noun_kind(n).name));
            }
        }
        for (int c = 300; c <= 399; ++c) {
            // The count goes up only when a creature is in this room, as the room is tested first.
            // The first one met is greeted, the second passed by, the third greeted.
            if (creature_room(c) == here && greeted_++ % 2 == 0) {
                l.push_back(std::string(creature_kind(c).name) + ", HELLO");
            }
        }
        if (row_ % 2 == 1 && column_ == 5) l.push_back("LOOK");
    }

private:
    int row_ = 0, column_ = 0, greeted_ = 0;
    bool eastward_ = true, southward_ = true;
};

}  // namespace

const std::string& full_game_source() {
    // Built on the first call and kept for the rest of the program, so the reference stays valid
    // and later calls cost nothing.
    static const std::string source = [] {
        std::ostringstream s;
        s << header("The benchmark game: a world at the limits of the format.\nPress Return to begin.");
        write_messages(s);
        write_rooms(s);
        write_nouns(s);
        write_creatures(s);
        write_commands(s);
        return s.str();
    }();
    return source;
}

// Same world as the full game with the other set of commands. The text depends on the argument, so
// it is built anew at each call and is better made outside a timed loop.
std::string max_game_source(bool longest) {
    std::ostringstream s;
    s << header("The max benchmark game: every-turn commands that all run.\nPress Return to begin.");
    write_messages(s);
    write_rooms(s);
    write_nouns(s);
    write_creatures(s);
    write_every_turn_commands(s, longest);
    return s.str();
}

// Each box names the one before it as its location: a depth of 3 gives b0 in room r2, b1 in b0 and
// b2 in b1, all open. A depth of 0 leaves just the rooms.
std::string container_chain_source(int depth) {
    std::ostringstream s;
    s << header("Boxes in boxes.");
    write_rooms(s);
    for (int k = 0; k < depth; ++k) {
        s << "[[noun]]\nid = \"b" << k << "\"\nname = \"BOX" << k << "\"\nadjective = \"NESTED\"\n"
          << "short = \"A nested box.\"\nlocation = \"" << (k == 0 ? std::string("r2") : "b" + std::to_string(k - 1))
          << "\"\nclosable = true\nis_open = true\nmovable = true\n\n";
    }
    return s.str();
}

const std::vector<std::string>& walk_lines() {
    static const std::vector<std::string> lines = [] {
        // Eight fixed lines before the grid is walked; long_walk_lines copies exactly these, so
        // its 8 must change with them. They use things that lie in the start room or are carried
        // from the start.
        std::vector<std::string> l{"LOOK",
                                   "GET RED LAMP",
                                   "GET SILVER COIN",
                                   "PUT SILVER COIN IN WOODEN BOX",
                                   "INVENTORY",
                                   "EXAMINE WOODEN BOX",
                                   "DROP LEATHER BAG",
                                   "GET BAG"};
        // The grid's first rows (the walk ends long before the last row).
        constexpr std::size_t Walked = 96;
        GridWalk walk;
        while (l.size() < Walked) walk.step(l);
        // A step may add several lines and overshoot, so the list is cut to 96; with the four
        // lines below it is always 100 long.
        l.resize(Walked);
        l.push_back("SCORE");
        // The red lamp has been held since the second line, so this goes through the REDIRECT to
        // GET with a lamp already carried, the case that prints message 203. The next two lines
        // drop it and take it again.
        l.push_back("SNATCH RED LAMP");
        l.push_back("DROP RED LAMP");
        l.push_back("GET RED LAMP");
        return l;
    }();
    return lines;
}

std::vector<std::string> long_walk_lines(std::size_t count) {
    // Both iterators must come from the same vector, which holds because walk_lines returns a
    // reference to its one static list.
    std::vector<std::string> l(walk_lines().begin(), walk_lines().begin() + 8);
    // The grid walked as in the short walk, up and down as often as the
    // count asks; every fifty commands the score and the inventory.
    GridWalk walk;
    while (l.size() < count) {
        walk.step(l);
        // A step may add several lines and jump over a multiple of 50, so a landing one past it
        // counts as well: 48 lines and a step of 3 give 51. The two lines added bring the
        // remainder to 2 or 3, so the same multiple does not match twice. A step that lands
        // further on goes without the pair.
        if (l.size() % 50 < 2) {
            l.push_back("SCORE");
            l.push_back("INVENTORY");
        }
    }
    // Only ever shortens the list, as the loop has reached the count; a count below 8 cuts into
    // the opening lines.
    l.resize(count);
    return l;
}

std::vector<std::string> failing_walk_lines(std::size_t count) {
    std::vector<std::string> l;
    GridWalk walk;
    int turn = 0;
    while (l.size() < count) {
        walk.step(l);
        // Things named that are mostly elsewhere: a kind of thing, a noun far
        // off, a lamp left in the start room.
        const int far = FirstGenericNoun + (turn * 13) % (300 - FirstGenericNoun);
        const std::string far_name = std::string(noun_adjective(far)) + " " + std::string(noun_kind(far).name);
        l.push_back("GET " + far_name);
        // The kind alone, without an adjective, so the name fits several nouns. On turn 0 the
        // three lines are GET WORN BOOK, DROP SCROLL and EXAMINE MAP. Numbers past 299 do no harm
        // here, since noun_kind wraps round its table.
        l.push_back("DROP " + std::string(noun_kind(far + 1).name));
        l.push_back("EXAMINE " + std::string(noun_kind(far + 5).name));
        if (turn % 3 == 0) l.push_back("DROP BLUE LAMP");
        if (turn % 10 == 0) l.push_back("INVENTORY");
        ++turn;
    }
    l.resize(count);
    return l;
}

}  // namespace talvo::bench
