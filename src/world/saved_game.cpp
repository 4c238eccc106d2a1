/*
 * Turns the changeable part of a world into lines of text and back. On the way out the fields are
 * copied from the World into a SavedGame, and Writer appends them line by line. On the way in
 * Reader hands out the lines in the same sequence, and parse_saved_game checks them against the
 * world without touching it; applying the result is a separate step for the caller. The text has
 * no field names, so a value is known only by its place: writer and parser must list the fields in
 * exactly the same order.
 */
#include "world/saved_game.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace talvo {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr char EndOfFileMark = '\x1a';

// The two spellings of a yes/no value. Reading compares the whole line exactly, case included, so
// these words are part of the file format: changing one makes files already written unreadable.
struct WordPair {
    std::string_view yes;
    std::string_view no;
};
constexpr WordPair VerbosePair{"verbose", "brief"};
constexpr WordPair TruePair{"TRUE", "FALSE"};
constexpr WordPair SeenPair{"has", "has not"};
constexpr WordPair OpenPair{"open", "closed"};
constexpr WordPair OnPair{"on", "off"};
constexpr WordPair LockedPair{"locked", "unlocked"};
constexpr WordPair ShootPair{"can_shoot", "cant_shoot"};

// Appends the lines to a text.
class Writer {
public:
    explicit Writer(std::string& text) : text_(text) {}
    // One append of the digits and the line end (an append of a pointer
    // and a size: the one of two iterators is slow in WebAssembly).
    void number(long n) {
        // Room for any 64-bit long: at most 20 characters with the sign, plus the two of the line
        // end. The limit given to to_chars keeps those two free, so the copy after it cannot run
        // past the array.
        char digits[24];
        char* end = std::to_chars(digits, digits + sizeof digits - LineEnd.size(), n).ptr;
        end = std::copy(LineEnd.begin(), LineEnd.end(), end);
        text_.append(digits, static_cast<std::size_t>(end - digits));
    }
    void word(bool value, const WordPair& pair) { line(value ? pair.yes : pair.no); }
    void line(std::string_view s) { text_ += s; text_ += LineEnd; }

private:
    std::string& text_;
};

// Reads the lines of a text one by one and records the first fault.
class Reader {
public:
    // Keeps only a view: the text must outlive the reader and every line it returned.
    explicit Reader(std::string_view text) : text_(text) {}

    [[nodiscard]] bool failed() const { return !reason_.empty(); }
    [[nodiscard]] int line_number() const { return line_; }
    [[nodiscard]] const std::string& reason() const { return reason_; }

    // The next complete line without its line end; nothing after a fault.
    std::optional<std::string_view> line() {
        // Stopping before the count goes up keeps line_number() at the line of the first fault,
        // however many reads follow it.
        if (failed()) return std::nullopt;
        ++line_;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            fail(pos_ < text_.size() && !only_end_mark() ? "line not complete" : "missing");
            return std::nullopt;
        }
        std::string_view s = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        // Only one CR is dropped, so files with LF alone read the same; any further CR stays part
        // of the value.
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        return s;
    }

    // A 0 can be a value or the sign of a fault, so the caller has to ask failed() before trusting
    // it. The same holds for a false from word().
    int16_t number(int low = INT16_MIN, int high = INT16_MAX) {
        long n = 0;
        if (!read_number(n)) return 0;
        if (n < low || n > high) {
            fail("out of range");
            return 0;
        }
        return static_cast<int16_t>(n);
    }

    bool word(const WordPair& pair) {
        auto s = line();
        if (!s) return false;
        if (*s == pair.yes) return true;
        if (*s != pair.no) fail("not \"" + std::string(pair.yes) + "\" or \"" + std::string(pair.no) + "\"");
        return false;
    }

    // Reads one line as a decimal in the 32-bit range, which number() then narrows. Blanks around
    // the number are allowed, so " +12 " gives 12, while "1 2", "12x" and an empty line are "not a
    // number". On false a fault is recorded.
    bool read_number(long& n) {
        auto s = line();
        if (!s) return false;
        std::string_view v = *s;
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        // from_chars takes a minus sign but no plus, so the plus has to go first.
        if (!v.empty() && v.front() == '+') v.remove_prefix(1);
        bool digits = !v.empty() && std::all_of(v.begin() + (v.front() == '-' ? 1 : 0), v.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
        // A lone "-" passes the digit test, because nothing is left after the sign to fail it;
        // hence the check of its own.
        if (!digits || v == "-") {
            fail("not a number");
            return false;
        }
        auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The explicit limits give the same answer where long has 64 bits as where it has 32 and
        // from_chars itself reports the overflow.
        if (error != std::errc() || end != v.data() + v.size() || n < -2147483648L || n > 2147483647L) {
            fail("out of range");
            return false;
        }
        return true;
    }

    // Nothing may follow the last line but an end-of-file mark.
    void expect_end() {
        if (failed()) return;
        // Counts the place after the last expected line, so that an "extra line" fault names the
        // line that should not be there.
        ++line_;
        if (!only_end_mark()) fail("extra line");
    }

    // Later faults are dropped, as they mostly follow from the first. The reason must not be
    // empty: failed() knows a fault only by its text.
    void fail(std::string reason) {
        if (!failed()) reason_ = std::move(reason);
    }

private:
    // True also when nothing at all is left. Exactly one mark is accepted, with no line end after
    // it.
    [[nodiscard]] bool only_end_mark() const {
        std::string_view rest = text_.substr(pos_);
        return rest.empty() || rest == std::string_view(&EndOfFileMark, 1);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 0;
    std::string reason_;
};

}  // namespace

// The record maximum is cut to the last slot of its number range, so a max_room of 250 gives 199
// and loops stay clear of the noun numbers.
int last_room(const World& world) { return std::min<int>(world.max_room, LastRoomSlot); }
int last_noun(const World& world) { return std::min<int>(world.max_noun, LastNounSlot); }
int last_creature(const World& world) { return std::min<int>(world.max_creature, LastCreatureSlot); }

SavedGame capture_saved_game(const World& w, const WordStr& dat_file_name) {
    SavedGame s;
    s.game = dat_file_name;
    s.fingerprint = w.descr_record_count;
    s.turn_count = w.turn_count;
    s.save_count = w.save_count;
    s.restore_count = w.restore_count;
    s.bonus_points = w.bonus_points;
    s.treasure_room = w.treasure_room;
    s.max_score = w.max_score;
    s.life_number = w.life_number;
    s.carried_count = w.carried_count;
    s.worn_count = w.worn_count;
    s.verbose_mode = w.verbose_mode;
    s.current_room = w.current_room;
    s.flags = w.flags;
    s.counters = w.counters;
    s.variables = w.variables;
    // Without the max, a world with no rooms, nouns or creatures would turn a negative count into
    // a huge size_t: a max_noun of 0 gives 0 - 200 + 1 = -199.
    s.rooms.reserve(static_cast<std::size_t>(std::max(0, last_room(w) - FirstRoom + 1)));
    s.nouns.reserve(static_cast<std::size_t>(std::max(0, last_noun(w) - FirstNoun + 1)));
    s.creatures.reserve(static_cast<std::size_t>(std::max(0, last_creature(w) - FirstCreature + 1)));
    for (int r = FirstRoom; r <= last_room(w); ++r) {
        const Room& room = w.room(r);
        s.rooms.push_back({room.seen_flag, room.item_count, room.exits});
    }
    for (int n = FirstNoun; n <= last_noun(w); ++n) {
        const Noun& noun = w.noun(n);
        // Filled by position, in the order SavedNoun declares its members. Swapping two members of
        // the same type there would still compile and mix up their values.
        s.nouns.push_back({noun.is_open, noun.is_on, noun.is_locked, noun.can_shoot, noun.shots, noun.location,
                           noun.item_count, noun.position});
    }
    for (int c = FirstCreature; c <= last_creature(w); ++c) {
        const Creature& cr = w.creature(c);
        s.creatures.push_back({cr.location, cr.item_count, cr.attack_count, cr.anger, cr.follows_player});
    }
    return s;
}

// The loops run over the entries of the saved game, not over the world's maxima: entry i belongs
// to number FirstRoom + i, FirstNoun + i or FirstCreature + i. The game's name and the fingerprint
// are not applied, since they only identify the file.
void apply_saved_game(const SavedGame& s, World& w) {
    w.turn_count = s.turn_count;
    w.save_count = s.save_count;
    w.restore_count = s.restore_count;
    w.bonus_points = s.bonus_points;
    w.treasure_room = s.treasure_room;
    w.max_score = s.max_score;
    w.life_number = s.life_number;
    w.carried_count = s.carried_count;
    w.worn_count = s.worn_count;
    w.verbose_mode = s.verbose_mode;
    w.current_room = s.current_room;
    w.flags = s.flags;
    w.counters = s.counters;
    w.variables = s.variables;
    for (std::size_t i = 0; i < s.rooms.size(); ++i) {
        Room& room = w.room(FirstRoom + static_cast<int>(i));
        room.seen_flag = s.rooms[i].seen_flag;
        room.item_count = s.rooms[i].item_count;
        room.exits = s.rooms[i].exits;
    }
    for (std::size_t i = 0; i < s.nouns.size(); ++i) {
        Noun& noun = w.noun(FirstNoun + static_cast<int>(i));
        const SavedNoun& n = s.nouns[i];
        noun.is_open = n.is_open;
        noun.is_on = n.is_on;
        noun.is_locked = n.is_locked;
        noun.can_shoot = n.can_shoot;
        noun.shots = n.shots;
        noun.location = n.location;
        noun.item_count = n.item_count;
        noun.position = n.position;
    }
    for (std::size_t i = 0; i < s.creatures.size(); ++i) {
        Creature& cr = w.creature(FirstCreature + static_cast<int>(i));
        const SavedCreature& c = s.creatures[i];
        cr.location = c.location;
        cr.item_count = c.item_count;
        cr.attack_count = c.attack_count;
        cr.anger = c.anger;
        cr.follows_player = c.follows_player;
    }
}

std::string format_saved_game(const SavedGame& s) {
    std::string text;
    append_saved_game(s, text);
    return text;
}

// The head takes 13 lines, from the game's name to the current room; flags, counters and variables
// follow. Each room then takes 14 lines (seen, item count, 12 exits), each noun 8 and each
// creature 5. An empty position still writes its empty line, or every later value would move up by
// one.
void append_saved_game(const SavedGame& s, std::string& text) {
    Writer out(text);
    out.line(s.game.view());
    out.number(s.fingerprint);
    for (int16_t n : {s.turn_count, s.save_count, s.restore_count, s.bonus_points, s.treasure_room, s.max_score,
                      s.life_number, s.carried_count, s.worn_count}) {
        out.number(n);
    }
    out.word(s.verbose_mode, VerbosePair);
    out.number(s.current_room);
    for (bool f : s.flags) out.word(f, TruePair);
    for (int16_t c : s.counters) out.number(c);
    for (int16_t v : s.variables) out.number(v);
    for (const SavedRoom& r : s.rooms) {
        out.word(r.seen_flag, SeenPair);
        out.number(r.item_count);
        for (int16_t e : r.exits) out.number(e);
    }
    for (const SavedNoun& n : s.nouns) {
        out.word(n.is_open, OpenPair);
        out.word(n.is_on, OnPair);
        out.word(n.is_locked, LockedPair);
        out.word(n.can_shoot, ShootPair);
        out.number(n.shots);
        out.number(n.location);
        out.number(n.item_count);
        out.line(n.position.view());
    }
    for (const SavedCreature& c : s.creatures) {
        out.number(c.location);
        out.number(c.item_count);
        out.number(c.attack_count);
        out.number(c.anger);
        out.word(c.follows_player, TruePair);
    }
}

SaveCheck parse_saved_game(std::string_view text, const World& w, const WordStr& dat_file_name) {
    SaveCheck check;
    SavedGame& s = check.saved;
    Reader in(text);
    auto damaged = [&]() -> SaveCheck& {
        check.fault = SaveFault::Damaged;
        check.line = in.line_number();
        check.reason = in.reason();
        check.saved = SavedGame{};
        return check;
    };

    auto first = in.line();
    if (!first) return damaged();
    check.saved_game = *first;
    if (!(check.saved_game == dat_file_name)) {
        check.fault = SaveFault::OtherGame;
        return check;
    }
    long fingerprint = 0;
    // Not number(), which would refuse a record count above 32767.
    if (!in.read_number(fingerprint)) return damaged();
    if (fingerprint != w.descr_record_count) {
        check.fault = SaveFault::ChangedDescriptions;
        return check;
    }
    s.game = check.saved_game;
    s.fingerprint = static_cast<int32_t>(fingerprint);

    // The upper limit of each item count. With max_noun 210 and max_creature 303 it is 11 + 4 =
    // 15, so 15 passes and 16 is "out of range".
    const int objects = std::max(0, last_noun(w) - FirstNoun + 1) + std::max(0, last_creature(w) - FirstCreature + 1);
    auto count = [&] { return in.number(0, objects); };
    // Any 16-bit location: an author's variable can put a thing at a code
    // that names no object (PUT_AT_VAR_LOCATION), the game plays on with it,
    // and its saved game must come back.
    auto location = [&] { return in.number(); };

    // From here on the reads are not checked one by one. After a fault each returns 0 or false
    // without moving on, and the test at the end rejects the whole text.
    s.turn_count = in.number();
    s.save_count = in.number();
    s.restore_count = in.number();
    s.bonus_points = in.number();
    s.treasure_room = in.number();
    s.max_score = in.number();
    s.life_number = in.number();
    s.carried_count = count();
    s.worn_count = count();
    s.verbose_mode = in.word(VerbosePair);
    s.current_room = in.number();
    // Must come straight after the room's line is read, because the fault is reported at the line
    // read last.
    if (!in.failed() && !w.is_room(s.current_room)) in.fail("not a room of this game");
    for (bool& f : s.flags) f = in.word(TruePair);
    for (int16_t& c : s.counters) c = in.number();
    for (int16_t& v : s.variables) v = in.number();
    // The world decides how many records are expected, as the file holds no counts. A fault ends
    // the loop, and the record it struck is still added but thrown away by damaged().
    for (int r = FirstRoom; r <= last_room(w) && !in.failed(); ++r) {
        SavedRoom room;
        room.seen_flag = in.word(SeenPair);
        room.item_count = count();
        for (int16_t& e : room.exits) e = in.number();
        s.rooms.push_back(room);
    }
    for (int n = FirstNoun; n <= last_noun(w) && !in.failed(); ++n) {
        SavedNoun noun;
        noun.is_open = in.word(OpenPair);
        noun.is_on = in.word(OnPair);
        noun.is_locked = in.word(LockedPair);
        noun.can_shoot = in.word(ShootPair);
        noun.shots = in.number();
        noun.location = location();
        noun.item_count = count();
        // Free text with no pair or range to check it against; an empty line is valid.
        if (auto position = in.line()) noun.position = *position;
        s.nouns.push_back(noun);
    }
    for (int c = FirstCreature; c <= last_creature(w) && !in.failed(); ++c) {
        SavedCreature cr;
        cr.location = location();
        cr.item_count = count();
        cr.attack_count = in.number();
        cr.anger = in.number();
        cr.follows_player = in.word(TruePair);
        s.creatures.push_back(cr);
    }
    in.expect_end();
    // The one place where faults of all the unchecked reads above, and of the end of the text,
    // come out.
    if (in.failed()) return damaged();
    return check;
}

}  // namespace talvo
