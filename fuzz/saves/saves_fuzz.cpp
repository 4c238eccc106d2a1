// Fuzz target of the save writer: a world in any state the game can reach is
// captured, formatted, parsed and applied to a fresh copy of the world, which
// must then hold the same saved fields, keep its unsaved ones, and format to
// the same text.
//
// Input: three bytes for the last room, noun and creature, then the saved
// fields in the order of the file, two bytes (little-endian) a number and one
// byte a yes/no word; a position is a length byte and that many bytes. Where
// the input ends, the rest stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/saved_game.h"

namespace {

using namespace talvo;

class Bytes {
public:
    Bytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    [[nodiscard]] bool done() const { return at_ >= size_; }
    uint8_t byte() { return done() ? 0 : data_[at_++]; }
    int16_t number() { return static_cast<int16_t>(byte() | (byte() << 8)); }
    bool yes() { return (byte() & 1) != 0; }
    std::string text() {
        std::size_t length = byte();
        std::string s;
        while (length-- > 0 && !done()) s.push_back(static_cast<char>(byte()));
        return s;
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A count of things that can hold items: at most every noun and creature.
int16_t count_in(Bytes& in, const World& w) {
    int things = (last_noun(w) - FirstNoun + 1) + (last_creature(w) - FirstCreature + 1);
    if (things < 0) things = 0;
    return static_cast<int16_t>(in.byte() % (things + 1));
}

void fill(World& w, Bytes& in) {
    w.turn_count = in.number();
    w.save_count = in.number();
    w.restore_count = in.number();
    w.bonus_points = in.number();
    w.treasure_room = in.number();
    w.max_score = in.number();
    w.life_number = in.number();
    w.carried_count = count_in(in, w);
    w.worn_count = count_in(in, w);
    w.verbose_mode = in.yes();
    w.current_room = static_cast<int16_t>(FirstRoom + in.byte() % (w.max_room - FirstRoom + 1));
    for (auto& flag : w.flags) flag = in.yes();
    for (auto& counter : w.counters) counter = in.number();
    for (auto& variable : w.variables) variable = in.number();
    for (int r = FirstRoom; r <= last_room(w) && !in.done(); ++r) {
        Room& room = w.room(r);
        room.seen_flag = in.yes();
        room.item_count = count_in(in, w);
        for (auto& exit : room.exits) exit = in.number();
    }
    for (int n = FirstNoun; n <= last_noun(w) && !in.done(); ++n) {
        Noun& noun = w.noun(n);
        noun.is_open = in.yes();
        noun.is_on = in.yes();
        noun.is_locked = in.yes();
        noun.can_shoot = in.yes();
        noun.shots = in.number();
        noun.location = in.number();
        noun.item_count = count_in(in, w);
        noun.position = in.text();
    }
    for (int c = FirstCreature; c <= last_creature(w) && !in.done(); ++c) {
        Creature& cr = w.creature(c);
        cr.location = in.number();
        cr.item_count = count_in(in, w);
        cr.attack_count = in.number();
        cr.anger = in.number();
        cr.follows_player = in.yes();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const WordStr dat = "FUZZ.DAT";
    Bytes in(data, size);
    World world;
    world.max_room = static_cast<int16_t>(FirstRoom + in.byte() % (LastRoomSlot - FirstRoom + 1));
    world.max_noun = static_cast<int16_t>(FirstNoun - 1 + in.byte() % 101);
    int creatures = in.byte() % 101;
    world.max_creature = static_cast<int16_t>(creatures == 0 ? 0 : FirstCreature - 1 + creatures);
    world.descr_record_count = 1234;
    // Unsaved fields, which a restore must keep.
    world.start_room = FirstRoom;
    world.noun(FirstNoun).weight = 7;
    world.creature(FirstCreature).patience = 9;

    World fresh = world;
    fill(world, in);

    SavedGame saved = capture_saved_game(world, dat);
    std::string text = format_saved_game(saved);
    SaveCheck check = parse_saved_game(text, fresh, dat);
    // A save the game wrote must read back: positions come from game words,
    // which never hold a line end.
    bool has_line_end = false;
    for (const auto& noun : saved.nouns) {
        if (noun.position.view().find_first_of("\r\n\x1a") != std::string_view::npos) has_line_end = true;
    }
    if (check.fault != SaveFault::None) {
        if (has_line_end) return 0;
        std::abort();
    }
    if (!(check.saved == saved)) std::abort();
    apply_saved_game(check.saved, fresh);
    if (!(capture_saved_game(fresh, dat) == saved)) std::abort();
    if (format_saved_game(capture_saved_game(fresh, dat)) != text) std::abort();
    if (fresh.start_room != FirstRoom || fresh.noun(FirstNoun).weight != 7 ||
        fresh.creature(FirstCreature).patience != 9) {
        std::abort();
    }
    return 0;
}
