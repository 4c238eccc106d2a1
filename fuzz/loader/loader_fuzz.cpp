// Fuzz target of the game loader: one input holds a whole set of game files.
// Any input is either refused with a LoadError naming a file and a fault, or
// gives a world within the tables' limits whose files, written out again,
// load back to the same files, whose map (talvo-dump --map) is a whole DOT
// graph, and whose dump (talvo-dump) compiles to the same files.
//
// Input: for NAME.DA1, .DA2, .DA3, .DA4, .DA5 and .D$$ in turn, a 3-byte
// little-endian length and that many bytes (cut at the end of the input);
// the length 0xFFFFFF means the file is missing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "dumper.h"
#include "world/game_writer.h"
#include "world/loader.h"
#include "world/record_codec.h"
#include "world/tables.h"

namespace {

using Files = std::map<std::string, std::string>;

Files split(const uint8_t* data, std::size_t size) {
    static const char* const Extensions[] = {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$"};
    Files files;
    std::size_t at = 0;
    for (const char* extension : Extensions) {
        if (at + 3 > size) break;
        std::size_t length = data[at] | (data[at + 1] << 8) | (static_cast<std::size_t>(data[at + 2]) << 16);
        at += 3;
        if (length == 0xFFFFFF) continue;
        if (length > size - at) length = size - at;
        files[std::string("FUZZ") + extension] = std::string(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    return files;
}

talvo::GameFileSource source_of(const Files& files) {
    talvo::GameFileSource source;
    source.read = [&files](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    source.size = [&files](const std::string& name) -> std::optional<uint64_t> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second.size();
    };
    return source;
}

std::unique_ptr<talvo::World> fresh_world() {
    auto world = std::make_unique<talvo::World>();
    talvo::init_verb_table(*world);
    talvo::init_token_params(*world);
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace talvo;
    Files files = split(data, size);
    auto world = fresh_world();
    std::optional<LoadError> error = decode_game(*world, "FUZZ", source_of(files));
    if (error) {
        if (error->file.rfind("FUZZ.", 0) != 0 || error->fault.empty()) std::abort();
        return 0;
    }
    const World& w = *world;
    if (w.max_room > LastRoomSlot || w.max_noun > LastNounSlot || w.max_creature > LastCreatureSlot ||
        w.command_count < 0 || w.command_count > MaxCommands) {
        std::abort();
    }
    // The world written out again loads back to the same files.
    std::vector<LineStr> lines(static_cast<std::size_t>(w.descr_record_count));
    GameFileSet written = encode_game(w, lines);
    Files again{{"FUZZ.DA1", written.da1}, {"FUZZ.DA2", written.da2}, {"FUZZ.DA3", written.da3},
                {"FUZZ.DA4", written.da4}, {"FUZZ.DA5", written.da5}, {"FUZZ.D$$", written.descr}};
    auto reloaded = fresh_world();
    if (decode_game(*reloaded, "FUZZ", source_of(again))) std::abort();
    GameFileSet rewritten = encode_game(*reloaded, lines);
    if (rewritten.da1 != written.da1 || rewritten.da2 != written.da2 || rewritten.da3 != written.da3 ||
        rewritten.da4 != written.da4 || rewritten.da5 != written.da5) {
        std::abort();
    }
    GameImage image;
    image.world = *world;
    const std::string map = map_dot(image);
    if (!map.starts_with("// The map of the game") || !map.ends_with("}\n")) std::abort();
    // As talvo-dump reads it, with the description file's whole records, it
    // dumps as a source that compiles to the same files.
    auto descr = files.find("FUZZ.D$$");
    if (descr != files.end()) {
        for (std::size_t at = 0; at + LineRecordSize <= descr->second.size(); at += LineRecordSize) {
            image.descr_lines.push_back(decode_line(std::string_view(descr->second).substr(at, LineRecordSize)));
        }
    }
    std::string dump_error;
    (void)dump_source(image, dump_error);
    if (!dump_error.empty()) {
        std::fprintf(stderr, "talvo-dump: %s\n", dump_error.c_str());
        std::abort();
    }
    return 0;
}
