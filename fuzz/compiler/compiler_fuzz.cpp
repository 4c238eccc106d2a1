// Fuzz target of the game compiler and the dumper: the input is a game
// source. It either gets a compile error with a message, or compiles into
// game files that load, dump as a source and compile again into the same
// bytes, file by file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_support.h"
#include "compiler.h"
#include "dumper.h"
#include "world/game_writer.h"

namespace {

namespace fs = std::filesystem;

bool same_files(const talvo::GameFileSet& a, const talvo::GameFileSet& b) {
    return a.da1 == b.da1 && a.da2 == b.da2 && a.da3 == b.da3 && a.da4 == b.da4 && a.da5 == b.da5 &&
           a.descr == b.descr && a.ttl == b.ttl && a.ins == b.ins;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace talvo;
    std::string_view source(reinterpret_cast<const char*>(data), size);
    auto first = compile_source(source, "fuzz.toml");
    if (auto* error = std::get_if<CompileError>(&first)) {
        if (error->message.empty() || error->line < 0) std::abort();
        return 0;
    }
    GameFileSet files = game_files(std::get<CompiledGame>(first));
    for (const auto& entry : fs::directory_iterator(talvo::fuzzing::scratch_folder())) fs::remove(entry.path());
    if (write_game_files(talvo::fuzzing::scratch_folder(), "FUZZ", files)) std::abort();

    GameImage image;
    if (auto error = read_game_image(talvo::fuzzing::scratch_folder(), "FUZZ", image)) std::abort();
    std::string dump_error;
    std::string dumped = dump_source(image, dump_error);
    if (!dump_error.empty()) std::abort();
    auto second = compile_source(dumped, "dump.toml");
    if (!std::holds_alternative<CompiledGame>(second)) std::abort();
    if (!same_files(files, game_files(std::get<CompiledGame>(second)))) std::abort();
    return 0;
}
