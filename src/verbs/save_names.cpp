// The names of saved-game files made from the player's answers.
#include <algorithm>
#include <string>
#include <string_view>

#include "verbs/save_restore.h"
#include "world/saved_game.h"

namespace talvo {

namespace {

// The length test must come first: without it the unsigned subtraction would wrap for a short name
// and substr would throw.
bool ends_with_extension(std::string_view name) {
    return name.size() >= SaveExtension.size() && name.substr(name.size() - SaveExtension.size()) == SaveExtension;
}

}  // namespace

// The unsigned copy makes bytes above 127 compare as large values, so they fail the range test.
bool is_dos_name_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u > '~') return false;
    return std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

std::string save_file_name(std::string_view answer) {
    // Without a full stop find gives npos, and min turns that into the whole length.
    // MYCASTLE99.OLD becomes MYCASTLE99 here and MYCASTLE after the cut to 8.
    std::string_view base = answer.substr(0, std::min(answer.find('.'), answer.size()));
    base = base.substr(0, std::min<std::size_t>(base.size(), 8));
    if (base.empty() || !std::all_of(base.begin(), base.end(), is_dos_name_char)) return {};
    return std::string(base) + std::string(SaveExtension);
}

// Unlike saving, this keeps full stops and long names.
std::string restore_file_name(std::string_view answer) {
    std::string name(answer);
    if (!ends_with_extension(name)) name += SaveExtension;
    std::string_view base = std::string_view(name).substr(0, name.size() - SaveExtension.size());
    if (!std::all_of(base.begin(), base.end(), [](char c) { return c == '.' || is_dos_name_char(c); })) return {};
    return name;
}

}  // namespace talvo
