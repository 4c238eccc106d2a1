#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("talvo %s\n", TALVO_VERSION);
            return 0;
        }
    }
    std::printf("usage: talvo GAME\n");
    return 2;
}
