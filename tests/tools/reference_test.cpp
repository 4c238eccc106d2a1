#include <gtest/gtest.h>

#include <set>

#include "platform/files.h"
#include "token_reference.h"
#include "world/tables.h"

namespace talvo {
namespace {

// Every token of the code's table has one entry, with a kind for each of
// its operands and a description.
TEST(Reference, CoversEveryTokenOfTheTable) {
    std::set<int> seen;
    for (const TokenReference& entry : token_references()) {
        const TokenInfo* token = token_info(entry.number);
        ASSERT_NE(token, nullptr) << entry.number;
        EXPECT_TRUE(seen.insert(entry.number).second) << token->name << " is listed twice";
        EXPECT_EQ(entry.first != OperandKind::None, token->operands >= 1) << token->name;
        EXPECT_EQ(entry.second != OperandKind::None, token->operands >= 2) << token->name;
        EXPECT_FALSE(entry.description.empty()) << token->name;
        // Conditions and actions are listed under their own headings.
        bool action = entry.number >= FirstActionToken;
        EXPECT_EQ(entry.group.rfind(action ? "Actions" : entry.number >= TokenNot ? "NOT" : "Conditions", 0), 0u)
            << token->name;
    }
    for (int t = 0; t <= LastToken; ++t) {
        if (token_info(t) != nullptr) {
            EXPECT_EQ(seen.count(t), 1u) << token_info(t)->name << " is missing";
        }
    }
}

// The token tables of docs/reference.md are the ones the code makes: after
// a change, `cmake --build build --target reference_tables` writes them.
TEST(Reference, TheDocHoldsTheTablesOfTheCode) {
    std::optional<std::string> doc = platform::read_file(std::string(TALVO_SOURCE_DIR) + "/docs/reference.md");
    ASSERT_TRUE(doc);
    std::optional<std::string> fresh = with_token_tables(*doc);
    ASSERT_TRUE(fresh) << "the marker lines of the token tables are missing";
    if (*doc != *fresh) {
        // The first line that differs, rather than the whole page.
        std::size_t at = 0;
        while (at < doc->size() && at < fresh->size() && (*doc)[at] == (*fresh)[at]) ++at;
        std::size_t line_start = doc->rfind('\n', at == 0 ? 0 : at - 1);
        line_start = line_start == std::string::npos ? 0 : line_start + 1;
        auto line_of = [&](const std::string& text) {
            return text.substr(line_start, text.find('\n', line_start) - line_start);
        };
        ADD_FAILURE() << "docs/reference.md differs from the code's token table; run cmake --build build --target "
                         "reference_tables\n  doc:  "
                      << line_of(*doc) << "\n  code: " << line_of(*fresh);
    }
    for (int t = 0; t <= LastToken; ++t) {
        const TokenInfo* token = token_info(t);
        if (token != nullptr) {
            EXPECT_NE(doc->find("| `" + std::string(token->name) + "` | " + std::to_string(t) + " |"),
                      std::string::npos)
                << token->name;
        }
    }
}

}  // namespace
}  // namespace talvo
