/*
 * Turns a world into the bytes of its game files in memory, then writes those bytes to disk as a
 * separate step. encode_game calls encode_da1 for the text file and the record codec for the
 * others; a caller may change the GameFileSet, or add the optional TTL and INS texts, before
 * write_game_files stores it. The order of items in NAME.DA1 is the format itself: it has no
 * labels, so each item written here must match the one that decode in loader.cpp reads at the same
 * place.
 */
#include "world/game_writer.h"

#include "platform/files.h"
#include "world/record_codec.h"

namespace talvo {

namespace {

// Collects NAME.DA1 in one string, one item per line. A range takes two lines, the first record
// and then the number of lines, as Da1Reader::range expects. take() moves the text out, so it is
// the last call.
class Da1Writer {
public:
    void number(int value) { text_ += std::to_string(value) + "\r\n"; }
    void line(std::string_view value) {
        text_ += value;
        text_ += "\r\n";
    }
    void range(const DescrRange& r) {
        number(r.first);
        number(r.lines);
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace

std::string encode_da1(const World& w) {
    Da1Writer out;
    out.number(w.start_room);
    out.number(w.treasure_room);
    out.number(w.resurrection_room);
    out.number(w.max_lives);
    out.number(w.max_score);
    out.number(w.max_room);
    out.number(w.max_noun);
    out.number(w.max_creature);
    out.number(w.command_count);
    out.number(w.carried_count);
    out.number(w.worn_count);
    out.range(w.intro_descr);
    for (int q = 1; q <= QuestionCount; ++q) {
        out.line(w.questions[static_cast<std::size_t>(q)].view());
        out.line(w.answers[static_cast<std::size_t>(q)].view());
    }
    // The loader compares this line with TRUE exactly. On any other text it goes straight on to
    // the verb synonyms, so the index lines must be left out as well.
    out.line(w.has_meta_commands ? "TRUE" : "FALSE");
    if (w.has_meta_commands) {
        for (std::size_t i = 0; i < IndexCount; ++i) {
            out.number(w.command_start[i]);
            out.number(w.command_end[i]);
        }
    }
    for (const LineStr& synonyms : w.verb_synonyms) out.line(synonyms.view());
    for (int m = 1; m <= MessageCount; ++m) out.range(w.message_descr[static_cast<std::size_t>(m)]);
    // The second condition keeps the index within the room slots when max_room is larger. The
    // loader has no such cut: it refuses a maximum above the last slot.
    for (int r = FirstRoom; r <= w.max_room && r <= LastRoomSlot; ++r) {
        auto i = static_cast<std::size_t>(r);
        out.range(w.room_descr[i]);
        out.range(w.help_and_noun_descr[i]);
        out.range(w.special_descr[i]);
    }
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) {
        auto i = static_cast<std::size_t>(n);
        // Rooms and nouns share this table. Their numbers do not overlap, so each noun's entry
        // here is apart from the HELP entries of the rooms written above.
        out.range(w.help_and_noun_descr[i]);
        out.range(w.push_descr[i]);
        out.range(w.pull_descr[i]);
        out.range(w.text_descr[i]);
        out.range(w.turn_descr[i]);
        out.range(w.play_descr[i]);
    }
    if (w.max_creature > 0) {
        for (int c = FirstCreature; c <= w.max_creature && c <= LastCreatureSlot; ++c) {
            out.range(w.creature_descr[static_cast<std::size_t>(c)]);
        }
    }
    return out.take();
}

GameFileSet encode_game(const World& w, const std::vector<LineStr>& descr_lines) {
    GameFileSet files;
    files.da1 = encode_da1(w);
    // Records carry no number of their own here: the loader takes record k as room FirstRoom + k.
    // Every room up to the maximum is therefore written, with no gaps; the same holds for nouns
    // and creatures.
    for (int r = FirstRoom; r <= w.max_room && r <= LastRoomSlot; ++r) files.da2 += encode_room(w.room(r));
    for (int n = FirstNoun; n <= w.max_noun && n <= LastNounSlot; ++n) files.da3 += encode_noun(w.noun(n));
    for (int c = FirstCreature; c <= w.max_creature && c <= LastCreatureSlot; ++c) {
        files.da4 += encode_creature(w.creature(c));
    }
    if (w.has_meta_commands) {
        // Commands count from 1, so command 1 becomes record 0 of NAME.DA5.
        for (int i = 1; i <= w.command_count && i <= MaxCommands; ++i) {
            files.da5 += encode_command(w.commands[static_cast<std::size_t>(i)]);
        }
    }
    for (const LineStr& line : descr_lines) files.descr += encode_line(line);
    return files;
}

std::string dos_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> write_game_files(const std::filesystem::path& directory, std::string_view name,
                                            const GameFileSet& files) {
    std::string base(name);
    auto put = [&](std::string_view extension, const std::string& content) -> std::optional<std::string> {
        std::filesystem::path path = directory / (base + std::string(extension));
        if (!platform::write_file(path, content)) return path.string() + ": cannot be written";
        return std::nullopt;
    };
    for (auto [extension, content] : {std::pair<std::string_view, const std::string*>{".DA1", &files.da1},
                                      {".DA2", &files.da2},
                                      {".DA3", &files.da3},
                                      {".DA4", &files.da4},
                                      {".DA5", &files.da5},
                                      {".D$$", &files.descr}}) {
        // The first failure ends the writing. Files already written stay in the directory, and the
        // later ones are not touched.
        if (auto error = put(extension, *content)) return error;
    }
    if (files.ttl) {
        if (auto error = put(".TTL", *files.ttl)) return error;
    }
    if (files.ins) {
        if (auto error = put(".INS", *files.ins)) return error;
    }
    return std::nullopt;
}

}  // namespace talvo
