/*
 * Checks how a COLORS line becomes the console's five colour numbers, from name lookup through the
 * presets to the clearing of the window. Each test gets a new game and terminal from the fixture,
 * but settings carry over between calls within a test.
 */
#include <array>
#include <string>
#include <vector>

#include "console_fixture.h"

namespace talvo::testing {
namespace {

using ColorsTest = ConsoleTest;

using Colours = std::array<int, 5>;  // text, background, input, status, status background

Colours colours(const Game& g) {
    const auto& c = g.console;
    return {c.text_color, c.text_background, c.input_color, c.status_color, c.status_background};
}

TEST_F(ColorsTest, ColourNames) {
    EXPECT_EQ(color_number("BLACK"), 0);
    EXPECT_EQ(color_number("LIGHTGRAY"), 7);
    EXPECT_EQ(color_number("LIGHTMAGENTA"), 13);
    EXPECT_EQ(color_number("WHITE"), 15);
    // Names match in upper case only; -1 marks an unknown name, as 0 is already black.
    EXPECT_EQ(color_number("white"), -1);
    EXPECT_EQ(color_number("PURPLE"), -1);
    EXPECT_EQ(color_number(""), -1);
}

TEST_F(ColorsTest, ColourLines) {
    const Colours preset{3, 0, 14, 4, 7};
    const Colours mono{7, 0, 15, 0, 7};
    struct Case {
        const char* line;
        Colours expected;
    };
    // The words of a line run text, input, background, status, status background, so GREEN CYAN
    // gives input 2 and background 3. Backgrounds keep only 0 to 7: WHITE, 15, becomes 7. The
    // first unknown word ends the reading, so BLUE after AND or ON has no effect.
    const std::vector<Case> cases = {
        {"COLORS DEFAULT", preset},
        {"COLORS MONO", mono},
        {"COLORS WHITE", {15, 0, 14, 4, 7}},
        {"COLORS WHITE PURPLE", {15, 0, 14, 4, 7}},
        {"COLORS YELLOW WHITE WHITE", {14, 7, 15, 4, 7}},
        {"COLORS", preset},
        {"COLORS RED AND BLUE", {4, 0, 14, 4, 7}},
        {"COLORS BLUE GREEN CYAN RED LIGHTBLUE EXTRA", {1, 3, 2, 4, 1}},
        {"COLOR   black,white", preset},
        {"COLORS WHITE ON BLUE", {15, 0, 14, 4, 7}},
    };
    for (const auto& c : cases) {
        // Back to the preset first, because positions a line leaves out keep their earlier value.
        set_colors(g, "COLORS DEFAULT");
        set_colors(g, c.line);
        EXPECT_EQ(colours(g), c.expected) << c.line;
    }
}

TEST_F(ColorsTest, DefaultOnAMonochromeDisplayIsTheMonochromePreset) {
    terminal.mode = platform::MonochromeMode;
    set_colors(g, "COLORS DEFAULT");
    EXPECT_EQ(colours(g), (Colours{7, 0, 15, 0, 7}));
    // The mode is looked at on each call, so the same line now gives the colour preset.
    terminal.mode = platform::ColourMode;
    set_colors(g, "COLORS DEFAULT");
    EXPECT_EQ(colours(g), (Colours{3, 0, 14, 4, 7}));
}

TEST_F(ColorsTest, TheWindowIsClearedInTheColoursOfBeforeTheCall) {
    terminal.set_colors(2, 5);
    g.out.write("text");
    set_colors(g, "COLORS WHITE ON BLUE");
    EXPECT_EQ(terminal.clears, 1);
    EXPECT_EQ(terminal.row_text(1), "");
    // Background 5 is neither the old preset's nor the new setting's, so it can only come from the
    // terminal's own state, which set_colors leaves as it was.
    EXPECT_EQ(terminal.cell(1, 1).bg, 5);
    EXPECT_EQ(terminal.background, 5);
}

}  // namespace
}  // namespace talvo::testing
