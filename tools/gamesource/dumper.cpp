/*
 * Reads the files of an existing game into an image and turns that image back into TOML source.
 * dump_source accepts a source only after compiling it and finding that the resulting files equal
 * those encoded from the image. If they differ, or the source doesn't compile, it tries again with
 * rawer forms of the commands and texts.
 */
#include "dumper.h"

#include <cstdio>
#include <map>
#include <memory>

#include "compiler.h"
#include "dump_impl.h"
#include "game_text.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "world/descr_file.h"
#include "world/game_files.h"
#include "world/game_writer.h"
#include "world/loader.h"
#include "world/record_codec.h"
#include "world/tables.h"

namespace talvo {

// Returns the fault as text, or nothing on success. After a fault the image may be partly filled.
std::optional<std::string> read_game_image(const std::filesystem::path& directory, std::string_view name,
                                           GameImage& image) {
    GameFiles files;
    set_game_name(files, directory, name);
    std::string base = files.game_name.str();
    // The built-in verb and token tables are set up before decode_game runs on the same world.
    init_verb_table(image.world);
    init_token_params(image.world);
    if (auto error = decode_game(image.world, base, directory_source(files))) return error->message();
    auto descr_path = find_game_file(files, base + ".D$$");
    if (!descr_path) return base + ".D$$: cannot be read";
    // No text reaches past the last record a description number can name, so
    // a longer file is damaged, and reading it whole could cost any amount of
    // memory.
    constexpr std::size_t MaxBytes = static_cast<std::size_t>(DescrFile::ReachableRecords) * LineRecordSize;
    platform::GameFileRead read = platform::read_game_file(*descr_path, MaxBytes);
    if (!read.content) return base + ".D$$: " + read.fault();
    if (read.longer) {
        return base + ".D$$: is longer than the " + std::to_string(DescrFile::ReachableRecords) +
               " records a text can reach (" + std::to_string(MaxBytes) + " bytes)";
    }
    const std::optional<std::string>& descr = read.content;
    // Takes whole records only: a file of two and a half records gives two lines.
    for (std::size_t at = 0; at + LineRecordSize <= descr->size(); at += LineRecordSize) {
        image.descr_lines.push_back(decode_line(std::string_view(*descr).substr(at, LineRecordSize)));
    }
    // Title and instructions are optional; without a file the member stays unset, and dump_source
    // then expects none.
    if (auto ttl = find_game_file(files, base + ".TTL")) image.title = platform::read_text_lines(*ttl);
    if (auto ins = find_game_file(files, base + ".INS")) image.instructions = platform::read_text_lines(*ins);
    return std::nullopt;
}

namespace {

// A world holding only the built-in verb table, for looking words up.
std::unique_ptr<World> verb_world() {
    auto world = std::make_unique<World>();
    init_verb_table(*world);
    return world;
}

bool same_files(const GameFileSet& a, const GameFileSet& b) {
    return a.da1 == b.da1 && a.da2 == b.da2 && a.da3 == b.da3 && a.da4 == b.da4 && a.da5 == b.da5 &&
           a.descr == b.descr && a.ttl == b.ttl && a.ins == b.ins;
}

}  // namespace

namespace dump {

// Keeps references to the image and its world, so the image must outlive the dumper.
Dumper::Dumper(const GameImage& image, bool raw_texts, bool raw_commands)
    : g_(image), verbs_(verb_world()), w_(image.world), raw_texts_(raw_texts), raw_commands_(raw_commands) {}

// The ids, the counts and texts_ok_ are worked out before the sections are written, since they are
// shared state of the writers. Output is appended to out_, so dump_source makes a new Dumper for
// each attempt.
std::string Dumper::run() {
    make_ids();
    compute_counts();
    // Asking for raw texts skips the canonical check altogether.
    texts_ok_ = !raw_texts_ && canonical_texts();
    game();
    synonyms();
    questions();
    messages();
    raw_lines();
    rooms();
    nouns();
    creatures();
    commands();
    return out_;
}

}  // namespace dump

std::map<int, std::string> object_ids(const GameImage& image) { return dump::Dumper(image, false, false).ids(); }

std::string dump_source(const GameImage& image, std::string& error) {
    // The comparison is with the image encoded anew, not with the bytes on disk.
    GameFileSet wanted = encode_game(image.world, image.descr_lines);
    if (image.title) wanted.ttl = dos_text(*image.title);
    if (image.instructions) wanted.ins = dos_text(*image.instructions);
    std::string last_error;
    // The pairs are raw texts, then raw commands. Both start off, then commands alone go raw, then
    // texts alone, then both, and the first source that passes is returned.
    for (auto [raw_texts, raw_commands] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
        std::string source = dump::Dumper(image, raw_texts, raw_commands).run();
        auto compiled = compile_source(source, "dump.toml");
        if (auto* failure = std::get_if<CompileError>(&compiled)) {
            // A source that doesn't compile only rules out this attempt; its message is kept in
            // case no later one passes.
            last_error = failure->text();
            continue;
        }
        if (same_files(game_files(std::get<CompiledGame>(compiled)), wanted)) {
            error.clear();
            return source;
        }
        last_error = "the source does not reproduce the game files";
    }
    // Reached when all four attempts failed: the caller gets an empty source and the fault of the
    // last attempt.
    error = last_error;
    return {};
}

}  // namespace talvo
