// COLORS: colour names, the presets and the colour line.
#include <array>
#include <string>

#include "console/console.h"

namespace talvo {

namespace {

// The index is the colour number, BLACK 0 to WHITE 15, so the order must stay.
constexpr std::array<std::string_view, 16> ColorNames{
    "BLACK", "BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN", "LIGHTGRAY",
    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE",
};

// In ASCII this range also holds the semicolon, equals sign, backslash and underscore, so
// "RED,BLUE" is two words but "RED;BLUE" is one, which matches no colour.
bool is_word_char(char c) { return c >= '0' && c <= 'z'; }

// The first run of word characters ('0' to 'z'), at most 22 of them.
WordStr first_word_of(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && !is_word_char(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && is_word_char(text[end])) ++end;
    return WordStr(text.substr(start, end - start));
}

// The text after the first word's first occurrence, and one blank.
LineStr rest_after_first_word_of(std::string_view text) {
    WordStr word = first_word_of(text);
    // A lone blank holds no word, so the lookup in set_colors gives -1 and its loop stops.
    if (word.empty()) return LineStr(" ");
    // No word character comes before the first word, so the find lands on its own start.
    std::size_t at = text.find(word.view());
    return LineStr(std::string(text.substr(at + word.size())) + " ");
}

void set_preset(ConsoleState& c, bool mono) {
    if (mono) {
        c.text_color = 7;
        c.text_background = 0;
        c.input_color = 15;
        c.status_color = 0;
        c.status_background = 7;
    } else {
        c.text_color = 3;
        c.text_background = 0;
        c.input_color = 14;
        c.status_color = 4;
        c.status_background = 7;
    }
}

}  // namespace

int color_number(std::string_view word) {
    for (std::size_t i = 0; i < ColorNames.size(); ++i) {
        if (ColorNames[i] == word) return static_cast<int>(i);
    }
    return -1;
}

void set_colors(Game& g, const LineStr& text) {
    auto& c = g.console;
    std::string_view line = text.view();
    // MONO is sought first and anywhere in the line, so it wins over DEFAULT and over listed
    // colours.
    bool mono = line.find("MONO") != std::string_view::npos;
    if (mono || line.find("DEFAULT") != std::string_view::npos) {
        set_preset(c, mono || video_mode(g) == platform::MonochromeMode);
    } else {
        struct Target {
            int* value;
            int modulus;
        };
        // The words fill these in this order. The modulus keeps backgrounds in 0 to 7: YELLOW, 14,
        // becomes 6.
        const std::array<Target, 5> targets{{{&c.text_color, 16},
                                             {&c.input_color, 16},
                                             {&c.text_background, 8},
                                             {&c.status_color, 16},
                                             {&c.status_background, 8}}};
        LineStr rest = text;
        for (const auto& target : targets) {
            // Dropping a word before each lookup skips the leading one: "COLORS YELLOW WHITE BLUE"
            // sets text_color 14, input_color 15 and text_background 1.
            rest = rest_after_first_word_of(rest.view());
            int n = color_number(first_word_of(rest.view()).view());
            // A missing or unknown word ends the loop; colours already set stay, and so do those
            // not reached.
            if (n < 0) break;
            *target.value = n % target.modulus;
        }
    }
    clear_screen(g);
}

}  // namespace talvo
