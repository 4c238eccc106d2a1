/*
 * Loads a game into a World and reports the first fault found as a file name and a sentence.
 * load_game makes a source that reads from the game's directory, decode_game runs decode over it,
 * and the description file is opened last. decode reads NAME.DA1 first, because its maxima tell
 * how many records the other files must hold, then those files, then the size of NAME.D$$. Inside,
 * a fault is thrown by fail and turned into a return value in decode_game, so the helpers need no
 * error results. The indexes are built only after a decode without faults.
 */
#include "world/loader.h"

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "world/game_files.h"
#include "world/indexes.h"
#include "world/record_codec.h"

namespace talvo {

namespace {

// Thrown only by fail and caught in decode_game. Other exceptions pass through decode_game
// uncaught.
struct Fault {
    LoadError error;
};

[[noreturn]] void fail(const std::string& file, std::string fault) { throw Fault{{file, std::move(fault)}}; }

// What a file that the source did not give is: missing, unless the source
// knows better (a link, not a regular file).
std::string absence(const GameFileSource& source, const std::string& name) {
    // A source may leave this function unset; an empty answer from it means that it knows nothing
    // more.
    if (source.fault) {
        std::string why = source.fault(name);
        if (!why.empty()) return why;
    }
    return "is missing";
}

// The bounds the format gives. NAME.DA1 has a fixed number of lines for a
// game at the limits of the tables: parameters, questions, the TRUE line,
// the meta-command index, verb synonyms, messages, then 6 lines per room,
// 12 per noun and 2 per creature. Its items are at most 80 characters; a
// line may carry more, which is skipped, and 255 characters and the line
// end are allowed for it.
constexpr std::size_t MaxDa1Lines = 11 + 2 + 2 * QuestionCount + 1 + 2 * IndexCount + VerbCount +
                                    2 * MessageCount + 6 * (LastRoomSlot - FirstRoom + 1) +
                                    12 * (LastNounSlot - FirstNoun + 1) + 2 * (LastCreatureSlot - FirstCreature + 1);
// The 2 is for the CR LF that ends a line.
constexpr std::size_t MaxDa1Bytes = MaxDa1Lines * (255 + 2);

// The record files hold at most the records of the tables; the loader
// reads them in sequence from the start and never needs what follows.
std::size_t read_bound(const std::string& name) {
    auto ends_with = [&](std::string_view extension) {
        return name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    };
    if (ends_with(".DA2")) return (LastRoomSlot - FirstRoom + 1) * RoomRecordSize;
    if (ends_with(".DA3")) return (LastNounSlot - FirstNoun + 1) * NounRecordSize;
    if (ends_with(".DA4")) return (LastCreatureSlot - FirstCreature + 1) * CreatureRecordSize;
    if (ends_with(".DA5")) return MaxCommands * CommandRecordSize;
    // decode refuses a text larger than MaxDa1Bytes. A read cut at exactly that bound would look
    // like a full file, so the extra byte is what makes a larger one show.
    return MaxDa1Bytes + 1;  // one byte more tells a file past its bound
}

// What an item of NAME.DA1 is, for the messages: a text and, when not
// negative, a number after it ("the HELP text of room " 5). It is spelt out
// only when a message needs it, so a sound file costs no strings.
struct Item {
    // Lets callers pass a plain literal where an Item is wanted. The head is only viewed, not
    // copied, so it must outlive the Item; the callers here use literals.
    Item(const char* head) : head(head) {}  // NOLINT: implicit by design
    Item(std::string_view head, int number) : head(head), number(number) {}

    [[nodiscard]] std::string str() const {
        std::string out(head);
        // Zero is a real number in a message, as in index entry 0, so only a negative number means
        // that there is none.
        if (number >= 0) out += std::to_string(number);
        return out;
    }

    std::string_view head;
    int number = -1;
};

// NAME.DA1: DOS text, one item per line. A Ctrl-Z ends the text, as on DOS.
// The lines are read in place, one at a time.
class Da1Reader {
public:
    // The reader keeps a view of the content, which must outlive it and the views that text()
    // returns. Cutting at the Ctrl-Z here means that next() needs to know only one kind of end.
    Da1Reader(std::string file, std::string_view content) : file_(std::move(file)), rest_(content) {
        std::size_t eof = rest_.find('\x1A');
        if (eof != std::string_view::npos) rest_ = rest_.substr(0, eof);
    }

    // A text item: the first `max` characters of the next line, in place.
    std::string_view text(std::size_t max, const Item& what) {
        std::string_view line = next(what);
        return line.substr(0, std::min(max, line.size()));
    }

    // A number item: blanks, an optional sign and decimal digits; the rest
    // of the line is ignored.
    int16_t number(const Item& what) {
        // For example "  -12 lives" gives -12. A line with only a sign or no digits is refused
        // below, since i has not moved past the start of the digits.
        std::string_view line = next(what);
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        bool negative = false;
        if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
        std::size_t digits = i;
        long value = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            value = value * 10 + (line[i] - '0');
            // Stops a long row of digits before it can overflow value. The limit is 32768 and not
            // 32767 because the sign is applied later and -32768 is valid. "99999" leaves the loop
            // at 99999 and fails the range test below.
            if (value > 32768) break;
            ++i;
        }
        if (i == digits) fail(file_, where() + ": \"" + printable(line) + "\" is not a number (" + what.str() + ")");
        if (negative) value = -value;
        if (value < -32768 || value > 32767) {
            fail(file_, where() + ": " + printable(line) + " is beyond the range of a number (" + what.str() + ")");
        }
        return static_cast<int16_t>(value);
    }

    DescrRange range(const Item& what) {
        DescrRange r;
        // The two numbers are on two lines, so these calls must stay separate statements in this
        // order.
        r.first = number(what);
        r.lines = number(what);
        return r;
    }

    [[nodiscard]] int line_number() const { return static_cast<int>(position_); }
    [[nodiscard]] std::string where() const { return "line " + std::to_string(position_); }

private:
    std::string_view next(const Item& what) {
        // An empty rest means that no line is left; an empty line in the middle still has its line
        // end and is returned as an empty item. A last line without a line end is read too.
        if (rest_.empty()) fail(file_, "ends after line " + std::to_string(position_) + ", before " + what.str());
        std::size_t end = rest_.find('\n');
        std::string_view line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        // Only one CR is taken off, so lines that end in LF alone are read as well.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted after the line is taken, so where() names the line just read. Checks on a value
        // must call it before the next item is read.
        ++position_;
        return line;
    }

    static std::string printable(std::string_view line) {
        std::string out;
        // Keeps a message short and on one line: at most 30 characters are quoted, and control
        // characters and quotes become question marks.
        for (char c : line.substr(0, std::min<std::size_t>(line.size(), 30))) {
            out += (static_cast<unsigned char>(c) < 0x20 || c == '"') ? '?' : c;
        }
        if (line.size() > 30) out += "...";
        return out;
    }

    std::string file_;
    std::string_view rest_;  // the lines not read yet
    std::size_t position_ = 0;
};

// Called right after the value is read, so that the message names its line. It tests the upper
// limit alone; a maximum below the first number of its kind passes and means that the game has
// none.
void check_maximum(int value, int limit, const std::string& file, const Da1Reader& da1, const char* what) {
    if (value > limit) {
        fail(file, da1.where() + ": " + std::string(what) + " " + std::to_string(value) + " is beyond the limit of " +
                       std::to_string(limit));
    }
}

// The fixed records of one file; fails when the file is missing or shorter
// than the records wanted. Record k is bytes.substr(k * size, size).
std::string_view records_of(const GameFileSource& source, const std::string& name,
                            const std::optional<std::string>& content, std::size_t size, int wanted,
                            std::string_view kind, const std::string& da1_name) {
    if (!content) fail(name, absence(source, name));
    // Whole records only: a partial one at the end is not counted. Records beyond those wanted are
    // ignored. The callers pass a wanted count above 0, which the cast below relies on.
    std::size_t present = content->size() / size;
    if (present < static_cast<std::size_t>(wanted)) {
        fail(name, "holds " + std::to_string(present) + " " + std::string(kind) + " records, but " + da1_name +
                       " announces " + std::to_string(wanted));
    }
    // The result views the caller's content, which must stay alive while the records are decoded.
    return *content;
}

std::string_view record(std::string_view bytes, std::size_t size, int k) {
    return bytes.substr(static_cast<std::size_t>(k) * size, size);
}

struct NamedRange {
    Item what;
    DescrRange range;
};

void check_ranges(const std::vector<NamedRange>& ranges, const std::string& descr_name, uint64_t descr_size) {
    uint64_t records = descr_size / LineRecordSize;
    for (const NamedRange& r : ranges) {
        // A range without a positive start and length has no text to check.
        if (r.range.first <= 0 || r.range.lines <= 0) continue;
        uint64_t end = static_cast<uint64_t>(r.range.first) + static_cast<uint64_t>(r.range.lines);
        if (end > records) {
            fail(descr_name, "holds " + std::to_string(records) + " lines, but " + r.what.str() + " runs to line " +
                                 std::to_string(end - 1));
        }
    }
}

// Fills the world item by item in file order and throws at the first fault, so the world may be
// left partly filled. The ranges are collected on the way and checked at the end, when the size of
// NAME.D$$ is known.
void decode(World& w, std::string_view game_name, const GameFileSource& source) {
    std::string base(game_name);
    std::string da1_name = base + ".DA1";
    std::optional<std::string> da1_text = source.read(da1_name);
    if (!da1_text) fail(da1_name, absence(source, da1_name));
    if (da1_text->size() > MaxDa1Bytes) {
        fail(da1_name, "is larger than any game's NAME.DA1 can be (at most " + std::to_string(MaxDa1Bytes) +
                           " bytes: " + std::to_string(MaxDa1Lines) + " lines of up to 255 characters)");
    }
    Da1Reader da1(da1_name, *da1_text);
    std::vector<NamedRange> ranges;
    // Every range NAME.DA1 can hold, so the list grows once.
    ranges.reserve(1 + MessageCount + 3 * (LastRoomSlot + 1) + 6 * (LastNounSlot - LastRoomSlot) +
                   (LastCreatureSlot - LastNounSlot));

    w.start_room = da1.number("the first room");
    w.current_room = w.start_room;
    w.treasure_room = da1.number("the treasure room");
    w.resurrection_room = da1.number("the resurrection room");
    w.max_lives = da1.number("the resurrections on offer");
    w.max_score = da1.number("the maximum score");
    w.max_room = da1.number("the highest room number");
    // Must come before the loops below, which use the maximum as a table index.
    check_maximum(w.max_room, LastRoomSlot, da1_name, da1, "the highest room number");
    w.max_noun = da1.number("the highest noun number");
    check_maximum(w.max_noun, LastNounSlot, da1_name, da1, "the highest noun number");
    w.max_creature = da1.number("the highest creature number");
    check_maximum(w.max_creature, LastCreatureSlot, da1_name, da1, "the highest creature number");
    // The player must always stand in a room of the game.
    if (w.start_room < FirstRoom || w.start_room > w.max_room) {
        fail(da1_name, "the first room " + std::to_string(w.start_room) + " is not a room of the game");
    }
    // The resurrection room matters only when the game offers resurrections, so without them any
    // number is accepted.
    if (w.max_lives > 0 && (w.resurrection_room < FirstRoom || w.resurrection_room > w.max_room)) {
        fail(da1_name, "the resurrection room " + std::to_string(w.resurrection_room) + " is not a room of the game");
    }
    w.command_count = da1.number("the number of meta-commands");
    check_maximum(w.command_count, MaxCommands, da1_name, da1, "the number of meta-commands");
    // A negative count would pass the upper limit, so it has its own test.
    if (w.command_count < 0) {
        fail(da1_name, da1.where() + ": the number of meta-commands " + std::to_string(w.command_count) +
                           " is below 0");
    }
    w.carried_count = da1.number("the number of objects carried");
    w.worn_count = da1.number("the number of objects worn");
    w.intro_descr = da1.range("the INTRO text");
    ranges.push_back({"the INTRO text", w.intro_descr});
    for (int q = 1; q <= QuestionCount; ++q) {
        w.questions[static_cast<std::size_t>(q)] = da1.text(80, Item("question ", q));
        w.answers[static_cast<std::size_t>(q)] = da1.text(80, Item("answer ", q));
    }
    // Must be exactly TRUE, with no blank after it. Otherwise the next line is taken as the
    // synonyms of verb 0 and NAME.DA5 is not read, whatever the command count says.
    w.has_meta_commands = da1.text(22, "the meta-command switch (TRUE)") == "TRUE";
    if (w.has_meta_commands) {
        for (std::size_t i = 0; i < IndexCount; ++i) {
            Item what("the meta-command index entry ", static_cast<int>(i));
            w.command_start[i] = da1.number(what);
            w.command_end[i] = da1.number(what);
        }
    }
    // Verb lines start at 0, unlike questions and messages, whose element 0 is left alone.
    for (std::size_t v = 0; v < VerbCount; ++v) {
        w.verb_synonyms[v] = da1.text(80, Item("the synonyms of verb ", static_cast<int>(v)));
    }
    for (int m = 1; m <= MessageCount; ++m) {
        Item what("MESSAGE ", m);
        w.message_descr[static_cast<std::size_t>(m)] = da1.range(what);
        ranges.push_back({what, w.message_descr[static_cast<std::size_t>(m)]});
    }
    for (int r = FirstRoom; r <= w.max_room; ++r) {
        auto i = static_cast<std::size_t>(r);
        Item room_descr("the ROOM_DESCR text of room ", r);
        Item help("the HELP text of room ", r);
        Item special("the SPECIAL text of room ", r);
        w.room_descr[i] = da1.range(room_descr);
        // One table holds the HELP texts of rooms and the NOUN_DESCR texts of nouns, each under
        // its own number.
        w.help_and_noun_descr[i] = da1.range(help);
        w.special_descr[i] = da1.range(special);
        ranges.push_back({room_descr, w.room_descr[i]});
        ranges.push_back({help, w.help_and_noun_descr[i]});
        ranges.push_back({special, w.special_descr[i]});
    }
    for (int n = FirstNoun; n <= w.max_noun; ++n) {
        auto i = static_cast<std::size_t>(n);
        struct Kind {
            const char* what;
            std::array<DescrRange, 300>* table;
        };
        // The order of this list is the order of the lines in the file: two per kind, twelve per
        // noun. encode_da1 writes the same order.
        for (Kind kind : {Kind{"the NOUN_DESCR text of noun ", &w.help_and_noun_descr},
                          Kind{"the PUSH_DESCR text of noun ", &w.push_descr},
                          Kind{"the PULL_DESCR text of noun ", &w.pull_descr},
                          Kind{"the TEXT text of noun ", &w.text_descr},
                          Kind{"the TURN_DESCR text of noun ", &w.turn_descr},
                          Kind{"the PLAY_DESCR text of noun ", &w.play_descr}}) {
            Item what(kind.what, n);
            (*kind.table)[i] = da1.range(what);
            ranges.push_back({what, (*kind.table)[i]});
        }
    }
    if (w.max_creature > 0) {
        for (int c = FirstCreature; c <= w.max_creature; ++c) {
            Item what("the CREATURE_DESCR text of creature ", c);
            w.creature_descr[static_cast<std::size_t>(c)] = da1.range(what);
            ranges.push_back({what, w.creature_descr[static_cast<std::size_t>(c)]});
        }
    }

    // The record files, each only when it has records to give.
    int rooms = w.max_room - FirstRoom + 1;
    // The check on the first room has already made sure that there is at least one.
    if (rooms > 0) {
        std::string name = base + ".DA2";
        std::optional<std::string> content = source.read(name);
        auto records = records_of(source, name, content, RoomRecordSize, rooms, "room", da1_name);
        for (int k = 0; k < rooms; ++k) w.room(FirstRoom + k) = decode_room(record(records, RoomRecordSize, k));
    }
    // With nouns from 200, a maximum of 204 gives 5 records, while a maximum of 0 gives -199. In
    // the second case the file is not asked for and may be absent.
    int nouns = w.max_noun - FirstNoun + 1;
    if (nouns > 0) {
        std::string name = base + ".DA3";
        std::optional<std::string> content = source.read(name);
        auto records = records_of(source, name, content, NounRecordSize, nouns, "noun", da1_name);
        for (int k = 0; k < nouns; ++k) w.noun(FirstNoun + k) = decode_noun(record(records, NounRecordSize, k));
    }
    int creatures = w.max_creature - FirstCreature + 1;
    if (creatures > 0) {
        std::string name = base + ".DA4";
        std::optional<std::string> content = source.read(name);
        auto records = records_of(source, name, content, CreatureRecordSize, creatures, "creature", da1_name);
        for (int k = 0; k < creatures; ++k) {
            w.creature(FirstCreature + k) = decode_creature(record(records, CreatureRecordSize, k));
        }
    }
    if (w.has_meta_commands && w.command_count > 0) {
        std::string name = base + ".DA5";
        std::optional<std::string> content = source.read(name);
        auto records = records_of(source, name, content, CommandRecordSize, w.command_count, "meta-command",
                                  da1_name);
        for (int k = 0; k < w.command_count; ++k) {
            // Record 0 is command 1, hence the shift by one.
            w.commands[static_cast<std::size_t>(k + 1)] = decode_command(record(records, CommandRecordSize, k));
        }
    }

    std::string descr_name = base + ".D$$";
    // Only the size is needed here: the text lines stay on disk until the game reads them.
    std::optional<uint64_t> descr_size = source.size(descr_name);
    if (!descr_size) fail(descr_name, absence(source, descr_name));
    check_ranges(ranges, descr_name, *descr_size);
    uint64_t lines = *descr_size / LineRecordSize;
    w.descr_record_count = lines > INT32_MAX ? INT32_MAX : static_cast<int32_t>(lines);
}

}  // namespace

// Sets the play state to that of a new game. The first life is number 1 while the other counts
// start at 0. The current room is not set here; decode takes it from the first room.
void reset_progress(World& w) {
    w.player_dead = false;
    w.game_won = false;
    w.game_ended = false;
    w.life_number = 1;
    w.turn_count = 0;
    w.save_count = 0;
    w.restore_count = 0;
    w.verbose_mode = true;
    w.counters.fill(0);
    w.variables.fill(0);
    w.flags.fill(false);
}

std::optional<LoadError> decode_game(World& world, std::string_view game_name, const GameFileSource& source) {
    // Done before anything is read, so progress is reset even when the load then fails.
    reset_progress(world);
    try {
        decode(world, game_name, source);
    } catch (const Fault& fault) {
        return fault.error;
    }
    build_indexes(world);
    return std::nullopt;
}

GameFileSource directory_source(const GameFiles& files) {
    GameFileSource source;
    // Shared by the three functions of the source, which outlive this call: read and size note why
    // a file was refused, and fault looks it up afterwards. A file that is not found gets no note,
    // so absence() calls it missing.
    auto faults = std::make_shared<std::map<std::string, std::string>>();
    source.read = [files, faults](const std::string& name) -> std::optional<std::string> {
        auto path = find_game_file(files, name);
        if (!path) return std::nullopt;
        // The name that was asked for sets the bound, not the path found, whose letters may differ
        // in case.
        platform::GameFileRead read = platform::read_game_file(*path, read_bound(name));
        if (!read.content) (*faults)[name] = read.fault();
        return std::move(read.content);
    };
    source.size = [files, faults](const std::string& name) -> std::optional<uint64_t> {
        auto path = find_game_file(files, name);
        if (!path) return std::nullopt;
        auto file = platform::InputFile::open(*path);
        if (file == nullptr) {
            platform::GameFileRead refused;
            // Taken at once, before the work on strings and the map below can change errno.
            refused.error = errno;
            (*faults)[name] = refused.fault();
            return std::nullopt;
        }
        return file->size();
    };
    source.fault = [faults](const std::string& name) {
        auto it = faults->find(name);
        return it == faults->end() ? std::string() : it->second;
    };
    return source;
}

std::optional<LoadError> load_game(World& world, const GameFiles& files) {
    GameFileSource source = directory_source(files);
    std::string base = files.game_name.str();
    if (auto error = decode_game(world, base, source)) return error;

    std::string descr_name = base + ".D$$";
    auto path = find_game_file(files, descr_name);
    if (!path || !world.descr_file.open(*path)) return LoadError{descr_name, "cannot be opened"};
    // The size was taken during decoding and the file is opened only now. If it has become
    // shorter, ranges that passed the check could point past its end. A longer file is accepted.
    if (world.descr_file.record_count() < world.descr_record_count) {
        return LoadError{descr_name, "changed while it was read"};
    }
    return std::nullopt;
}

}  // namespace talvo
