// talvo-compile: builds a game's files from its TOML source.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler.h"
#include "platform/ascii.h"
#include "world/build_version.h"

namespace {

// Goes to stdout when asked for with --help, and to stderr after a wrong command line.
const char* const Usage =
    "usage: talvo-compile [-o DIRECTORY] [-n NAME] GAME.toml\n"
    "Builds NAME.DA1 .. NAME.DA5 and NAME.D$$ (and NAME.TTL, NAME.INS when the\n"
    "source has a title or instructions) from a game source. NAME is the source\n"
    "file's name in capitals unless -n gives it; the files go beside the source\n"
    "unless -o names a directory.\n"
    "  -o, --output DIRECTORY   where to write the game files\n"
    "  -n, --name NAME          the game's name\n"
    "      --werror             treat warnings as errors\n"
    "      --help               this text\n"
    "      --version            the version\n";

}  // namespace

// Exit codes: 0 when the build succeeds or after --help and --version, 1 when the report is not
// ok, 2 for a wrong command line.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string output, name, source;
    talvo::CompileOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Acts as soon as it is met, so the arguments after it are not looked at.
        if (a == "--help" || a == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("talvo-compile %s\n", std::string(talvo::build_version()).c_str());
            return 0;
        }
        if (a == "--werror") {
            options.warnings_are_errors = true;
            continue;
        }
        // The value is the next argument, whatever it looks like. When the option comes last there
        // is no value to take, and it falls through to the unknown option message below.
        if ((a == "-o" || a == "--output" || a == "-n" || a == "--name") && i + 1 < args.size()) {
            (a == "-o" || a == "--output" ? output : name) = args[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "talvo-compile: unknown option %s\n%s", a.c_str(), Usage);
            return 2;
        } else if (source.empty()) {
            source = a;
        } else {
            std::fprintf(stderr, "talvo-compile: one source file only\n%s", Usage);
            return 2;
        }
    }
    if (source.empty()) {
        std::fputs(Usage, stderr);
        return 2;
    }
    std::filesystem::path path(source);
    // For games/cave.toml the name becomes CAVE and the output directory games; for a bare
    // cave.toml the directory is the current one. A name given with -n is put in capitals too.
    if (name.empty()) name = path.stem().string();
    name = talvo::ascii::upper_case(name);
    if (output.empty()) output = path.parent_path().empty() ? "." : path.parent_path().string();
    talvo::CompileReport report = talvo::compile_file(source, output, name, options);
    // Warnings are printed even when the build succeeds, and before the errors.
    for (const talvo::CompileError& warning : report.warnings) {
        std::fprintf(stderr, "%s\n", warning.text().c_str());
    }
    for (const talvo::CompileError& error : report.errors) std::fprintf(stderr, "%s\n", error.text().c_str());
    return report.ok() ? 0 : 1;
}
