// Fuzz target of the saved-game reader: any text either is refused whole,
// leaving nothing staged, or gives a saved game that applies to the world and
// reads back identically after writing it out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "world/saved_game.h"

namespace {

// Rooms 2..4, nouns 200..202, creature 300, 42 description records.
void make_world(talvo::World& w) {
    w.max_room = 4;
    w.max_noun = 202;
    w.max_creature = 300;
    w.descr_record_count = 42;
    w.current_room = 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace talvo;
    static const WordStr dat = "FUZZ.DAT";
    World world;
    make_world(world);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveCheck check = parse_saved_game(text, world, dat);
    if (check.fault != SaveFault::None) {
        if (!(check.saved == SavedGame{})) std::abort();
        if (check.fault == SaveFault::Damaged && (check.line < 1 || check.reason.empty())) std::abort();
        return 0;
    }
    apply_saved_game(check.saved, world);
    SavedGame again = capture_saved_game(world, dat);
    if (!(again == check.saved)) std::abort();
    SaveCheck reread = parse_saved_game(format_saved_game(again), world, dat);
    if (reread.fault != SaveFault::None || !(reread.saved == again)) std::abort();
    return 0;
}
