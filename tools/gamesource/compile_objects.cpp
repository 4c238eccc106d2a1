// Rooms, nouns, creatures and [game]: numbers, ids, references and fields.
#include "compiler_impl.h"
#include "exit_keys.h"
#include "suggest.h"

namespace talvo::source {

namespace {

// Opens the table of a room, noun or creature: its id and number, which
// collect_objects has read, are marked as used, and its name is read (at
// most `max` characters), which it must have: "none" when it has not.
std::string object_name(TableReader& t, const Object& object, std::size_t max) {
    t.get("id");
    t.get("number");
    auto name = t.word("name", max);
    // Asks for the key, not for the value: a name that is there but gave no value is not also
    // reported as missing.
    if (!t.has("name")) {
        t.diagnostics().error(object.table, t.context() + "a " + kind_word(object.kind) + " needs a name");
    }
    return name.value_or("none");
}

}  // namespace

// Gives every object its number and id before the read_ methods look at the other keys.
// reference() searches only the two maps filled here, so a room can name a noun that stands
// further down in the source only if this has run first.
void Compiler::collect_objects() {
    struct Range {
        const char* key;
        Kind kind;
        int first;
        int last;
    };
    for (Range range : {Range{"room", KindRoom, FirstRoom, LastRoomSlot},
                        Range{"noun", KindNoun, FirstNoun, LastNounSlot},
                        Range{"creature", KindCreature, FirstCreature, LastCreatureSlot}}) {
        const toml::array* array = array_of_tables(range.key);
        // Numbering starts afresh for each kind. A table without a number gets the one after the
        // table before it: no number, 5, no number gives the first of the range, 5 and 6.
        int next = range.first;
        if (array == nullptr) continue;
        for (const toml::node& node : *array) {
            guard([&] {
                const toml::table& table = *node.as_table();
                int number = next;
                if (const toml::node* n = table.get("number")) {
                    if (!n->is_integer()) fail(n, std::string(range.key) + ": number must be a whole number");
                    number = static_cast<int>(n->as_integer()->get());
                }
                if (number < range.first || number > range.last) {
                    fail(&node, std::string(range.key) + " number " + std::to_string(number) + " is outside " +
                                    std::to_string(range.first) + ".." + std::to_string(range.last));
                }
                // Moved on before the test for duplicates, so numbering goes on from the number
                // just seen. No free number is looked for: after 5 and then 4, a table without a
                // number gets 5 and is refused as used twice.
                next = number + 1;
                // One map serves all three kinds, so a number alone tells which object is meant.
                // The references stored in the world are such bare numbers.
                if (by_number_.count(number) != 0) {
                    fail(&node, std::string(range.key) + " number " + std::to_string(number) + " is used twice");
                }
                std::string id;
                if (const toml::node* idn = table.get("id")) {
                    if (!idn->is_string()) fail(idn, std::string(range.key) + ": id must be a string");
                    id = idn->as_string()->get();
                    if (id.empty()) fail(idn, std::string(range.key) + ": id is empty");
                    // reference() tests these three words before it looks for ids, so an object
                    // with one of them as its id could not be named in a location.
                    if (id == "nowhere" || id == "carried" || id == "worn") {
                        fail(idn, "the id " + in_quotes(id) + " is reserved for a location");
                    }
                    // Ids are shared by all kinds too: a room and a noun cannot both be "cellar".
                    if (by_id_.count(id) != 0) fail(idn, "the id " + in_quotes(id) + " is used twice");
                    // Entered only after every check has passed, with the number following at
                    // once. So each id in by_id_ has its entry in by_number_, which ids_of() and
                    // reference() count on when they call at().
                    by_id_[id] = number;
                }
                // The object keeps a pointer to its table and no copy, so the parsed source has to
                // stay in place until the read_ methods are done.
                by_number_[number] = Object{number, range.kind, &table, id};
            });
        }
    }
}

// An object without an id goes by its number. The result ends in a colon and a blank, so the
// message can follow directly.
std::string Compiler::context_of(const Object& object) {
    std::string name = object.id.empty() ? std::to_string(object.number) : in_quotes(object.id);
    return std::string(kind_word(object.kind)) + " " + name + ": ";
}

// Gathers the ids that would have fitted, for the hint that reference() adds to an unknown id.
// `kinds` is a set of bits, so several kinds can be asked for at once.
std::vector<std::string> Compiler::ids_of(unsigned kinds) const {
    std::vector<std::string> ids;
    for (const auto& [id, number] : by_id_) {
        if ((by_number_.at(number).kind & kinds) != 0) ids.push_back(id);
    }
    if ((kinds & KindSpecial) != 0) ids.insert(ids.end(), {"nowhere", "carried", "worn"});
    return ids;
}

// Turns an id or a number into an object number, and fails on anything else. An id must exist and
// be of one of the `kinds`; a number is only held to the 16-bit range, so it may name an object
// the game does not have or one of another kind. Callers that care test it with defined().
int16_t Compiler::reference(const toml::node* node, unsigned kinds, const std::string& what) {
    if (node->is_integer()) {
        int64_t value = node->as_integer()->get();
        // Tested on the 64-bit value, before the cast could cut it down: 32768 would turn into
        // -32768.
        if (value < -32768 || value > 32767) fail(node, what + " is beyond the range of a number");
        return static_cast<int16_t>(value);
    }
    if (!node->is_string()) fail(node, what + " must be an id or a number");
    const std::string& name = node->as_string()->get();
    // Where `kinds` lacks KindSpecial, these words go on to the search for ids and fail there,
    // since collect_objects() lets no object have them.
    if ((kinds & KindSpecial) != 0) {
        if (name == "nowhere") return Nowhere;
        if (name == "carried") return Carried;
        if (name == "worn") return Worn;
    }
    auto found = by_id_.find(name);
    if (found == by_id_.end()) {
        std::string wanted;
        // Joins the words of the fitting kinds with "or" for the message. The special locations
        // are not among them, but ids_of() does offer them in the hint.
        for (Kind k : {KindRoom, KindNoun, KindCreature}) {
            if ((kinds & k) != 0) wanted += wanted.empty() ? kind_word(k) : std::string(" or ") + kind_word(k);
        }
        fail(node, what + ": no " + wanted + " has the id " + in_quotes(name) + did_you_mean(name, ids_of(kinds)));
    }
    const Object& object = by_number_.at(found->second);
    // The id exists but belongs to another kind, such as a noun given as start_room. This gets its
    // own message, as a hint on spelling would mislead.
    if ((kinds & object.kind) == 0) {
        fail(node, what + ": " + in_quotes(name) + " is a " + kind_word(object.kind) + ", which does not fit here");
    }
    return static_cast<int16_t>(object.number);
}

// Returns `fallback` both for a key that is absent and for a reference that fails. The failure is
// caught here and recorded, so the caller reads on and several bad references in one table are all
// reported.
int16_t Compiler::ref_key(TableReader& t, std::string_view key, unsigned kinds, int16_t fallback) {
    const toml::node* node = t.get(key);
    if (node == nullptr) return fallback;
    try {
        return reference(node, kinds, t.what(key));
    } catch (const Failure& f) {
        diagnostics_.error(f.line, f.message);
        return fallback;
    }
}

// The pointers lead into by_number_ itself, so the list is good only as long as the entries stay
// there.
std::vector<const Object*> Compiler::objects_of(Kind kind) const {
    std::vector<const Object*> list;
    for (const auto& [number, object] : by_number_) {
        if (object.kind == kind) list.push_back(&object);
    }
    return list;
}

void Compiler::read_rooms(World& w) {
    // Fills every slot first, so that the numbers no table uses are named "none" too.
    for (int r = FirstRoom; r <= LastRoomSlot; ++r) w.room(r).name = "none";
    for (const Object* object : objects_of(KindRoom)) {
        guard([&] { read_room(w, *object); });
        // Stands outside the guard, so a room with a faulty table still counts as in use.
        // read_game() needs the final value for max_room and for the default start room.
        highest_room_ = std::max(highest_room_, object->number);
    }
}

void Compiler::read_room(World& w, const Object& object) {
    TableReader t(*object.table, context_of(object), diagnostics_);
    Room& room = w.room(object.number);
    auto i = static_cast<std::size_t>(object.number);
    room.name = object_name(t, object, 30);
    room.replace_word = t.word("replace_word", 22).value_or("");
    if (const toml::node* list = t.get("replace_list")) {
        guard([&] { room.replace_list = synonym_line(list, t.what("replace_list"), false); });
    }
    if (const toml::node* exits = t.get("exits")) {
        guard([&] { read_exits(room, exits, t.what("exits")); });
        // Comes after read_exits(), as it compares the source's keys with the numbers stored in
        // room.exits.
        warn_of_exits(room, exits, t.what("exits"));
    }
    room.special_room = ref_key(t, "special_room", KindRoom);
    // 0 stands for no special room. An id has been checked by reference(), so what is caught here
    // is a number without a room.
    if (room.special_room != 0 && !defined(room.special_room, KindRoom)) {
        diagnostics_.warning(t.get("special_room"), t.what("special_room") + ": the game has no room " +
                                                        std::to_string(room.special_room));
    }
    room.seen_flag = t.boolean("seen", false);
    room.key_noun = ref_key(t, "key_noun", KindNoun);
    room.locked_door = t.boolean("locked_door", false);
    explicit_count(t, room.item_count, object.number);
    room.points = t.int16("points");
    room.light = ref_key(t, "light", KindNoun);
    room.ends_game = t.boolean("ends_game", false);
    room.wins_game = t.boolean("wins_game", false);
    room.death_room = t.boolean("death_room", false);
    // The first argument of order_of is the group a text belongs to: 0 for the intro, 1 for
    // messages, 2 for rooms, 3 for nouns and 4 for creatures. The last one tells the texts of one
    // object apart.
    text(t, "description", order_of(2, object.number, 0), &w.room_descr[i]);
    // Rooms keep their help in the same array in which nouns keep their description. They do not
    // collide, because collect_objects() gives no number to two objects.
    text(t, "help", order_of(2, object.number, 1), &w.help_and_noun_descr[i]);
    text(t, "special", order_of(2, object.number, 2), &w.special_descr[i]);
    t.finish();
}

void Compiler::read_exits(Room& room, const toml::node* node, const std::string& what) {
    if (!node->is_table()) fail(node, what + " must be a table of directions");
    TableReader t(*node->as_table(), what + ".", diagnostics_);
    // The place of a key in ExitKeys is also the index into room.exits, so the order of the keys
    // decides which direction an exit belongs to.
    for (std::size_t d = 0; d < ExitKeys.size(); ++d) room.exits[d] = ref_key(t, ExitKeys[d], KindRoom);
    t.finish();
}

// An exit given by number may lead to no room of the game: the player
// is told "You can't go ... from here!".
void Compiler::warn_of_exits(const Room& room, const toml::node* exits, const std::string& what) {
    const toml::table* table = exits->as_table();
    // read_exits() has already failed on a node that is not a table, so there is nothing to add.
    if (table == nullptr) return;
    // Goes through the keys as written, not through room.exits, to have the node at which the
    // warning points.
    for (auto&& [key, node] : *table) {
        for (std::size_t d = 0; d < ExitKeys.size(); ++d) {
            int to = room.exits[d];
            if (key.str() == ExitKeys[d] && to != 0 && !defined(to, KindRoom)) {
                diagnostics_.warning(&node, what + "." + ExitKeys[d] + ": the game has no room " +
                                                std::to_string(to) + ", so this exit leads nowhere");
            }
        }
    }
}

// Remembers which counts the source gives itself. Without the key both the count and the set stay
// as they are, so a given 0 can be told from no count at all.
void Compiler::explicit_count(TableReader& t, int16_t& count, int number) {
    if (t.has("item_count")) {
        count = t.int16("item_count");
        explicit_counts_.insert(number);
    }
}

void Compiler::read_nouns(World& w) {
    for (int n = FirstNoun; n <= LastNounSlot; ++n) {
        w.noun(n).name = "none";
        w.noun(n).position = "none";
    }
    for (const Object* object : objects_of(KindNoun)) {
        guard([&] { read_noun(w, *object); });
        highest_noun_ = std::max(highest_noun_, object->number);
    }
}

void Compiler::read_noun(World& w, const Object& object) {
    TableReader t(*object.table, context_of(object), diagnostics_);
    Noun& noun = w.noun(object.number);
    auto i = static_cast<std::size_t>(object.number);
    noun.name = object_name(t, object, 22);
    noun.short_descr = t.word("short", 80).value_or("");
    noun.adjective = t.word("adjective", 22).value_or("");
    noun.plural = t.boolean("plural", false);
    // The default repeats the "none" set by read_nouns(); an empty one would overwrite it.
    noun.position = t.word("position", 22).value_or("none");
    noun.has_positioned_nouns = t.boolean("has_positioned_nouns", false);
    noun.near_noun = ref_key(t, "near_noun", KindNoun);
    read_synonyms_of(t, noun.synonyms, noun.has_synonyms);
    // The widest choice of kinds: a noun may be in a room, in or with another noun or creature, or
    // at one of the three special locations.
    noun.location = ref_key(t, "location", KindRoom | KindNoun | KindCreature | KindSpecial);
    noun.weight = t.int16("weight");
    noun.size = t.int16("size");
    noun.key = ref_key(t, "key", KindNoun);
    // Pairs a key with the member it fills, so that one loop reads all these flags. A new flag of
    // this sort needs only a new entry in the list.
    struct Flag {
        const char* key;
        bool Noun::*member;
    };
    for (Flag flag : {Flag{"pushable", &Noun::pushable}, Flag{"pullable", &Noun::pullable},
                      Flag{"turnable", &Noun::turnable}, Flag{"playable", &Noun::playable},
                      Flag{"readable", &Noun::readable}, Flag{"is_on", &Noun::is_on},
                      Flag{"closable", &Noun::closable}, Flag{"is_open", &Noun::is_open},
                      Flag{"lockable", &Noun::lockable}, Flag{"is_locked", &Noun::is_locked},
                      Flag{"edible", &Noun::edible}, Flag{"wearable", &Noun::wearable},
                      Flag{"drinkable", &Noun::drinkable}, Flag{"poisonous", &Noun::poisonous},
                      Flag{"movable", &Noun::movable}, Flag{"light_source", &Noun::light_source},
                      Flag{"can_shoot", &Noun::can_shoot}}) {
        // The dot binds tighter than .*, so this reads as noun.*(flag.member). A flag that is not
        // given is false.
        noun.*flag.member = t.boolean(flag.key, false);
    }
    noun.shots = t.int16("shots");
    noun.points = t.int16("points");
    explicit_count(t, noun.item_count, object.number);
    // The limits 0 and 255 are those of the byte it is stored in.
    noun.spare = static_cast<uint8_t>(t.integer("spare", 0, 0, 255));
    text(t, "description", order_of(3, object.number, 0), &w.help_and_noun_descr[i]);
    text(t, "push", order_of(3, object.number, 1), &w.push_descr[i]);
    text(t, "pull", order_of(3, object.number, 2), &w.pull_descr[i]);
    text(t, "text", order_of(3, object.number, 3), &w.text_descr[i]);
    text(t, "turn", order_of(3, object.number, 4), &w.turn_descr[i]);
    text(t, "play", order_of(3, object.number, 5), &w.play_descr[i]);
    t.finish();
}

// The list is read first because the default of has_synonyms depends on it: true when the line has
// words, false when it is empty. The source may still set the flag against the list.
void Compiler::read_synonyms_of(TableReader& t, LineStr& synonyms, bool& has_synonyms) {
    const toml::node* node = t.get("synonyms");
    if (node != nullptr) guard([&] { synonyms = synonym_line(node, t.what("synonyms"), false); });
    has_synonyms = t.boolean("has_synonyms", !synonyms.empty());
}

void Compiler::read_creatures(World& w) {
    for (int c = FirstCreature; c <= LastCreatureSlot; ++c) w.creature(c).name = "none";
    for (const Object* object : objects_of(KindCreature)) {
        guard([&] { read_creature(w, *object); });
        highest_creature_ = std::max(highest_creature_, object->number);
    }
}

void Compiler::read_creature(World& w, const Object& object) {
    TableReader t(*object.table, context_of(object), diagnostics_);
    Creature& creature = w.creature(object.number);
    creature.name = object_name(t, object, 22);
    creature.short_descr = t.word("short", 80).value_or("");
    creature.adjective = t.word("adjective", 22).value_or("");
    read_synonyms_of(t, creature.synonyms, creature.has_synonyms);
    creature.follows_player = t.boolean("follows_player", false);
    creature.location = ref_key(t, "location", KindRoom | KindNoun | KindCreature | KindSpecial);
    creature.weapon = ref_key(t, "weapon", KindNoun);
    creature.hostile = t.boolean("hostile", false);
    creature.points = t.int16("points");
    explicit_count(t, creature.item_count, object.number);
    creature.attack_count = t.int16("attack_count");
    creature.attack_limit = t.int16("attack_limit");
    creature.patience = t.int16("patience");
    creature.anger = t.int16("anger");
    // Takes a word or a number: "she" and 1 both give 1. An unknown word is recorded without a
    // throw, so the creature's other keys are still read.
    if (const toml::node* gender = t.get("gender")) {
        if (gender->is_string()) {
            const std::string& g = gender->as_string()->get();
            if (g == "it") creature.gender = 0;
            else if (g == "she") creature.gender = 1;
            else if (g == "he") creature.gender = 2;
            else diagnostics_.error(gender, t.what("gender") + " must be \"it\", \"she\" or \"he\"");
        } else {
            creature.gender = static_cast<uint8_t>(t.integer("gender", 0, 0, 255));
        }
    }
    text(t, "description", order_of(4, object.number, 0),
         &w.creature_descr[static_cast<std::size_t>(object.number)]);
    t.finish();
}

// Returns the [game] table's node (nullptr when there is none).
const toml::node* Compiler::read_game(CompiledGame& out) {
    World& w = out.world;
    const toml::node* node = root_.get("game");
    // Stands in for a missing [game], so that the code below runs unchanged and takes the
    // defaults. It is declared before the reader and so outlives it.
    toml::table empty;
    if (node != nullptr && !node->is_table()) fail(node, "[game] must be a table");
    TableReader t(node != nullptr ? *node->as_table() : empty, "game: ", diagnostics_);
    // highest_room_ is above 0 only when read_rooms() has met a room, so front() is not called on
    // an empty list.
    int16_t first_room = highest_room_ > 0 ? static_cast<int16_t>(objects_of(KindRoom).front()->number) : 0;
    w.start_room = ref_key(t, "start_room", KindRoom, first_room);
    w.current_room = w.start_room;
    w.treasure_room = ref_key(t, "treasure_room", KindRoom);
    // Falls back to the start room, which therefore has to be read first.
    w.resurrection_room = ref_key(t, "resurrection_room", KindRoom, w.start_room);
    w.max_lives = t.int16("max_lives");
    w.max_score = t.int16("max_score");
    w.max_room = maximum(t, "max_room", highest_room_, 1, LastRoomSlot);
    w.max_noun = maximum(t, "max_noun", highest_noun_, 199, LastNounSlot);
    w.max_creature = maximum(t, "max_creature", highest_creature_, 0, LastCreatureSlot);
    if (t.has("carried_count")) {
        w.carried_count = t.int16("carried_count");
        // Carried and Worn go into the same set as the object numbers that explicit_count()
        // enters.
        explicit_counts_.insert(Carried);
    }
    if (t.has("worn_count")) {
        w.worn_count = t.int16("worn_count");
        explicit_counts_.insert(Worn);
    }
    meta_switch_ = t.get("has_meta_commands");
    count_node_ = t.get("command_count");
    text(t, "intro", order_of(0, 0, 0), &w.intro_descr);
    if (const toml::node* title = t.get("title")) guard([&] { out.title = file_lines(title, "game: title"); });
    if (const toml::node* ins = t.get("instructions")) {
        guard([&] { out.instructions = file_lines(ins, "game: instructions"); });
    }
    t.finish();
    return node;
}

// A highest object number: the highest in use (`none` when there is
// none), or a higher one given in [game].
int16_t Compiler::maximum(TableReader& t, std::string_view key, int in_use, int none, int limit) {
    int fallback = in_use > 0 ? in_use : none;
    long value = t.integer(key, fallback, -32768, limit);
    // With no object in use there is nothing to fall short of, so a value below `none` is
    // accepted.
    if (in_use > 0 && value < in_use) {
        diagnostics_.error(t.get(key), t.what(key) + " is below the highest number in use, " + std::to_string(in_use));
        value = in_use;
    }
    return static_cast<int16_t>(value);
}

}  // namespace talvo::source
