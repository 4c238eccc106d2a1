/*
 * Turns a command's token slots into steps with operands, and a verb number into the word a player
 * types; the two functions share no state.
 */
#include "command_words.h"

#include "world/tables.h"

namespace talvo {

std::vector<TokenStep> token_steps(const std::array<int16_t, TokenSlots>& slots) {
    // Zeros at the end are unused slots; a trailing operand of 0 is cut off too, but still reads
    // as 0 below.
    std::size_t used = slots.size();
    while (used > 0 && slots[used - 1] == 0) --used;
    std::vector<TokenStep> steps;
    for (std::size_t k = 0; k < used;) {
        // The low byte is the token number. An unknown token counts as having no operands, so the
        // next slot is read as a token.
        const TokenInfo* token = token_info(slots[k] & 0xFF);
        const int n = token != nullptr ? token->operands : 0;
        TokenStep step{slots[k] & 0xFF, 0, 0};
        if (n >= 1 && k + 1 < slots.size()) step.p1 = slots[k + 1];
        if (n >= 2 && k + 2 < slots.size()) step.p2 = slots[k + 2];
        steps.push_back(step);
        k += 1 + static_cast<std::size_t>(n);
    }
    return steps;
}

std::string typed_verb(const World& w, int verb) {
    // A number outside the table gives an empty word.
    if (verb < 0 || verb > LastVerb) return {};
    const std::string word(w.verbs[static_cast<std::size_t>(verb)].view());
    if (!word.empty() && word != "none" && word != "SPECIAL" && word.find('_') == std::string::npos) return word;
    const std::string_view line = w.verb_synonyms[static_cast<std::size_t>(verb)].view();
    const std::size_t b = line.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    // From " LOOK EXAMINE " this takes LOOK.
    const std::size_t e = line.find(' ', b);
    const std::string synonym(line.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
    return synonym == "none" ? std::string() : synonym;
}

}  // namespace talvo
