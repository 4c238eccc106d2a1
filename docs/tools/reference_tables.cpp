// Rewrites the token tables of docs/reference.md from the token table of
// the code (the target reference_tables); the tools tests check that the
// file and the code agree.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "token_reference.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: reference_tables_tool docs/reference.md\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "reference_tables: %s cannot be read\n", argv[1]);
        return 1;
    }
    std::optional<std::string> fresh = talvo::with_token_tables(text.str());
    if (!fresh) {
        std::fprintf(stderr, "reference_tables: %s lacks the marker lines of the token tables\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << *fresh;
    return out ? 0 : 1;
}
