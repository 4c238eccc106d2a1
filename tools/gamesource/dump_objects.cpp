// Ids, references, [game], rooms, nouns and creatures.
#include <set>

#include "dump_impl.h"
#include "exit_keys.h"
#include "platform/ascii.h"
#include "world/record_codec.h"
#include "world/tables.h"

namespace talvo::dump {

// Builds an unused room and compares the encoded records, which covers the encoded fields in one
// test. compute_counts must have run: item_count is set to the counted number, so a room that is
// unused but for two things lying in it still counts as empty, while a count that disagrees with
// the tally makes it worth dumping.
bool Dumper::is_empty_room(int r) const {
    Room empty;
    empty.name = "none";
    empty.item_count = count(r);
    auto i = static_cast<std::size_t>(r);
    return encode_room(w_.room(r)) == encode_room(empty) && no_text(w_.room_descr[i]) &&
           no_text(w_.help_and_noun_descr[i]) && no_text(w_.special_descr[i]);
}

// Works as for rooms, but an unused noun has "none" as its position as well as its name.
bool Dumper::is_empty_noun(int n) const {
    Noun empty;
    empty.name = "none";
    empty.position = "none";
    empty.item_count = count(n);
    auto i = static_cast<std::size_t>(n);
    // Rooms and nouns share this array, each at its own number.
    return encode_noun(w_.noun(n)) == encode_noun(empty) && no_text(w_.help_and_noun_descr[i]) &&
           no_text(w_.push_descr[i]) && no_text(w_.pull_descr[i]) && no_text(w_.text_descr[i]) &&
           no_text(w_.turn_descr[i]) && no_text(w_.play_descr[i]);
}

bool Dumper::is_empty_creature(int c) const {
    Creature empty;
    empty.name = "none";
    empty.item_count = count(c);
    return encode_creature(w_.creature(c)) == encode_creature(empty) &&
           no_text(w_.creature_descr[static_cast<std::size_t>(c)]);
}

// Makes a readable, unique id for each object worth dumping. Objects judged empty get none; the
// writers below then skip them, and ref shows them as numbers.
void Dumper::make_ids() {
    // The location words are taken from the start, so a noun 210 named "Worn" becomes worn_210 and
    // is not confused with the place.
    std::set<std::string> used{"nowhere", "carried", "worn"};
    auto add = [&](int number, std::string_view name, const char* prefix) {
        std::string id;
        for (char c : ascii::lower_case(name)) {
            // A run of other characters becomes one underscore, and none is put at the front:
            // "Rusty  Key!" gives rusty_key once the last underscore is cut.
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) id += c;
            else if (!id.empty() && id.back() != '_') id += '_';
        }
        while (!id.empty() && id.back() == '_') id.pop_back();
        // An id may not be empty or begin with a digit: a noun named "3 rings" becomes
        // noun3_rings, and one without letters or digits becomes noun.
        if (id.empty() || (id[0] >= '0' && id[0] <= '9')) id = prefix + id;
        // The first holder keeps the plain id; a second "key" with number 214 becomes key_214.
        // Rooms are named before nouns and nouns before creatures, so a room wins over a noun of
        // the same name.
        if (used.count(id) != 0) id += "_" + std::to_string(number);
        used.insert(id);
        ids_[number] = id;
    };
    for (int r = FirstRoom; r <= w_.max_room; ++r) {
        if (!is_empty_room(r)) add(r, w_.room(r).name.view(), "room");
    }
    for (int n = FirstNoun; n <= w_.max_noun; ++n) {
        if (!is_empty_noun(n)) add(n, w_.noun(n).name.view(), "noun");
    }
    for (int c = FirstCreature; c <= w_.max_creature; ++c) {
        if (!is_empty_creature(c)) add(c, w_.creature(c).name.view(), "creature");
    }
}

// Uses find because the method is const and a place with nothing in it has no entry.
int16_t Dumper::count(int location) const {
    auto it = counts_.find(location);
    return it == counts_.end() ? int16_t{0} : static_cast<int16_t>(it->second);
}

// Adds to counts_ without clearing it, so a second call would double the numbers. It must come
// before the emptiness tests and before each item_count is written.
void Dumper::compute_counts() {
    for (int n = FirstNoun; n <= w_.max_noun; ++n) ++counts_[w_.noun(n).location];
    for (int c = FirstCreature; c <= w_.max_creature; ++c) ++counts_[w_.creature(c).location];
}

// Gives 0 for a number outside the three ranges, so ref finds no matching kind and writes the
// number.
unsigned Dumper::kind_of(int number) {
    if (number >= FirstRoom && number <= LastRoomSlot) return Rooms;
    if (number >= FirstNoun && number <= LastNounSlot) return Nouns;
    if (number >= FirstCreature && number <= LastCreatureSlot) return Creatures;
    return 0;
}

// Returns a finished TOML value, quotes included. An id is used only if the object is of a kind
// the caller allows: a creature's number in a field for nouns stays a number.
std::string Dumper::ref(int number, unsigned kinds) const {
    if ((kinds & Places) != 0 && number == Carried) return "\"carried\"";
    if ((kinds & Places) != 0 && number == Worn) return "\"worn\"";
    auto it = ids_.find(number);
    if (it != ids_.end() && (kind_of(number) & kinds) != 0) return toml_string(it->second);
    return std::to_string(number);
}

void Dumper::synonyms_of(std::string_view key, std::string_view synonyms, bool has_synonyms) {
    if (!synonyms.empty()) line(std::string(key) + " = " + words_value(synonyms));
    // The flag normally follows from there being synonyms, so it is written only when the two
    // disagree, as with an empty list and the flag set.
    if (has_synonyms != !synonyms.empty()) line(std::string("has_synonyms = ") + (has_synonyms ? "true" : "false"));
}

void Dumper::header(const char* table, int number, int& previous) {
    line("");
    line(std::string("[[") + table + "]]");
    auto it = ids_.find(number);
    if (it != ids_.end()) line("id = " + toml_string(it->second));
    // A table without a number follows on from the one before. Of rooms 1, 2, 5 and 6, just room 5
    // gets a number line.
    if (number != previous + 1) line("number = " + std::to_string(number));
    previous = number;
}

int Dumper::first_room() const {
    for (int r = FirstRoom; r <= w_.max_room; ++r) {
        if (ids_.count(r) != 0) return r;
    }
    // With no room that has an id the answer is 0, which game() compares with start_room like any
    // other.
    return 0;
}

// Finds the highest number in the range that has an id, or `none` when there is none. game() takes
// it as the default for the maximum.
int Dumper::highest(int first, int last, int none) const {
    int high = none;
    for (int n = first; n <= last; ++n) {
        if (ids_.count(n) != 0) high = n;
    }
    return high;
}

// Writes a value where it differs from the default used here, which keeps the section short. The
// start room defaults to the first dumped room and the resurrection room to the start room.
void Dumper::game() {
    line("[game]");
    if (w_.start_room != first_room()) line("start_room = " + ref(w_.start_room, Rooms));
    reference("treasure_room", w_.treasure_room, Rooms);
    if (w_.resurrection_room != w_.start_room) line("resurrection_room = " + ref(w_.resurrection_room, Rooms));
    number("max_lives", w_.max_lives);
    number("max_score", w_.max_score);
    // If the last dumped room is 37 and max_room is 40, the 40 is written, as it cannot be told
    // from the rooms. The last arguments stand for a game with no such objects.
    number("max_room", w_.max_room, highest(FirstRoom, w_.max_room, 1));
    number("max_noun", w_.max_noun, highest(FirstNoun, w_.max_noun, 199));
    number("max_creature", w_.max_creature, highest(FirstCreature, w_.max_creature, 0));
    number("carried_count", w_.carried_count, count(Carried));
    number("worn_count", w_.worn_count, count(Worn));
    int commands = w_.has_meta_commands ? w_.command_count : 0;
    // The two sides differ just when the flag is set although there are no commands.
    if (w_.has_meta_commands != (commands > 0)) {
        line(std::string("has_meta_commands = ") + (w_.has_meta_commands ? "true" : "false"));
    }
    // A count left over in a game without meta-commands is still kept in the dump.
    if (!w_.has_meta_commands) number("command_count", w_.command_count);
    text("intro", w_.intro_descr);
    if (g_.title) line("title = " + file_text(*g_.title));
    if (g_.instructions) line("instructions = " + file_text(*g_.instructions));
}

void Dumper::rooms() {
    // One below the first slot, so that a room in that slot needs no number line; nouns and
    // creatures start the same way.
    int previous = FirstRoom - 1;
    for (int n = FirstRoom; n <= w_.max_room; ++n) {
        if (ids_.count(n) == 0) continue;
        const Room& r = w_.room(n);
        auto i = static_cast<std::size_t>(n);
        header("room", n, previous);
        line("name = " + toml_string(r.name.view()));
        text("description", w_.room_descr[i]);
        text("help", w_.help_and_noun_descr[i]);
        text("special", w_.special_descr[i]);
        std::string exits;
        for (std::size_t d = 0; d < ExitKeys.size(); ++d) {
            // An exit of 0 leads nowhere and is left out; a room with no exits gets no exits line.
            if (r.exits[d] == 0) continue;
            exits += (exits.empty() ? "" : ", ") + std::string(ExitKeys[d]) + " = " + ref(r.exits[d], Rooms);
        }
        if (!exits.empty()) line("exits = { " + exits + " }");
        reference("special_room", r.special_room, Rooms);
        flag("seen", r.seen_flag);
        reference("key_noun", r.key_noun, Nouns);
        flag("locked_door", r.locked_door);
        // Appears only when the stored count differs from the number of things located here.
        number("item_count", r.item_count, count(n));
        number("points", r.points);
        if (r.light != 0) line("light = " + ref(r.light, Nouns));
        flag("ends_game", r.ends_game);
        flag("wins_game", r.wins_game);
        flag("death_room", r.death_room);
        word("replace_word", r.replace_word.view());
        if (!r.replace_list.empty()) line("replace_list = " + words_value(r.replace_list.view()));
    }
}

void Dumper::nouns() {
    int previous = FirstNoun - 1;
    for (int n = FirstNoun; n <= w_.max_noun; ++n) {
        if (ids_.count(n) == 0) continue;
        const Noun& o = w_.noun(n);
        auto i = static_cast<std::size_t>(n);
        header("noun", n, previous);
        line("name = " + toml_string(o.name.view()));
        word("adjective", o.adjective.view());
        word("short", o.short_descr.view());
        text("description", w_.help_and_noun_descr[i]);
        text("push", w_.push_descr[i]);
        text("pull", w_.pull_descr[i]);
        text("text", w_.text_descr[i]);
        text("turn", w_.turn_descr[i]);
        text("play", w_.play_descr[i]);
        // A location of 0 writes no line. Otherwise it may be a room, another object, or the words
        // for carried and worn.
        reference("location", o.location, Anything);
        synonyms_of("synonyms", o.synonyms.view(), o.has_synonyms);
        flag("plural", o.plural);
        // "none" is the default here, as it is in is_empty_noun.
        word("position", o.position.view(), "none");
        flag("has_positioned_nouns", o.has_positioned_nouns);
        reference("near_noun", o.near_noun, Nouns);
        number("weight", o.weight);
        number("size", o.size);
        reference("key", o.key, Nouns);
        struct Flag {
            const char* key;
            bool value;
        };
        // Only flags that are set produce a line; an absent one stands for false.
        for (Flag f : {Flag{"pushable", o.pushable}, Flag{"pullable", o.pullable}, Flag{"turnable", o.turnable},
                       Flag{"playable", o.playable}, Flag{"readable", o.readable}, Flag{"is_on", o.is_on},
                       Flag{"closable", o.closable}, Flag{"is_open", o.is_open}, Flag{"lockable", o.lockable},
                       Flag{"is_locked", o.is_locked}, Flag{"edible", o.edible}, Flag{"wearable", o.wearable},
                       Flag{"drinkable", o.drinkable}, Flag{"poisonous", o.poisonous},
                       Flag{"movable", o.movable}, Flag{"light_source", o.light_source},
                       Flag{"can_shoot", o.can_shoot}}) {
            flag(f.key, f.value);
        }
        number("shots", o.shots);
        number("points", o.points);
        number("item_count", o.item_count, count(n));
        number("spare", o.spare);
    }
}

void Dumper::creatures() {
    int previous = FirstCreature - 1;
    for (int n = FirstCreature; n <= w_.max_creature; ++n) {
        if (ids_.count(n) == 0) continue;
        const Creature& c = w_.creature(n);
        header("creature", n, previous);
        line("name = " + toml_string(c.name.view()));
        word("adjective", c.adjective.view());
        word("short", c.short_descr.view());
        text("description", w_.creature_descr[static_cast<std::size_t>(n)]);
        reference("location", c.location, Anything);
        synonyms_of("synonyms", c.synonyms.view(), c.has_synonyms);
        flag("follows_player", c.follows_player);
        reference("weapon", c.weapon, Nouns);
        flag("hostile", c.hostile);
        number("points", c.points);
        number("item_count", c.item_count, count(n));
        number("attack_count", c.attack_count);
        number("attack_limit", c.attack_limit);
        number("patience", c.patience);
        number("anger", c.anger);
        static constexpr std::array<const char*, 3> Genders{"it", "she", "he"};
        // Gender 0 is the default and is left out; 1 and 2 become "she" and "he". From 3 up there
        // is no word, so the number is kept and the table is not indexed past its end.
        if (c.gender != 0) {
            line(std::string("gender = ") +
                 (c.gender < 3 ? toml_string(Genders[c.gender]) : std::to_string(c.gender)));
        }
    }
}

}  // namespace talvo::dump
