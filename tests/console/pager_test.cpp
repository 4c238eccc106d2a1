// The pager's two rules, on the 25-row screen and on one of 24 rows.
#include "console_fixture.h"

namespace talvo::testing {
namespace {

class PagerTest : public ConsoleTest {};

TEST_F(PagerTest, APageIsFullAtItsRuleAndOneRowSoonerOn24Rows) {
    struct Case {
        PageRule rule;
        int rows;
        int full;  // the fewest lines counted that make the pause
    };
    for (const Case& c : {Case{PageRule::Text, 25, 21}, Case{PageRule::Text, 24, 20},
                          Case{PageRule::Title, 25, 23}, Case{PageRule::Title, 24, 22}}) {
        SCOPED_TRACE("rule " + std::to_string(static_cast<int>(c.rule)) + ", " + std::to_string(c.rows) + " rows");
        terminal.rows = c.rows;
        set_line_count(g, c.full - 1);
        EXPECT_FALSE(page_break(g, c.rule));
        EXPECT_EQ(g.console.line_count, c.full - 1);
        EXPECT_EQ(terminal.take_text(), "");

        terminal.type("\r");
        set_line_count(g, c.full);
        EXPECT_TRUE(page_break(g, c.rule));
        EXPECT_EQ(g.console.line_count, 0);
        EXPECT_NE(terminal.take_text().find(std::string(PauseText)), std::string::npos);
        EXPECT_EQ(terminal.keys_left(), 0u);
    }
}

}  // namespace
}  // namespace talvo::testing
