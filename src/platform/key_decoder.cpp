#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace talvo::platform {

namespace {

// Only the characters of code page 437's upper half: the picture glyphs of
// bytes 1 to 31 and 127 (a section sign, a note, an arrow) would otherwise
// arrive as Ctrl keys, Enter, Backspace or Escape.
void append_character(char32_t ch, std::string& keys) {
    std::optional<uint8_t> byte = unicode_to_cp437(ch);
    if (byte && *byte >= 0x80) keys.push_back(static_cast<char>(*byte));
}

}  // namespace

void KeyDecoder::flush(std::string& keys) {
    for (int i = 0; i < held_; ++i) keys.push_back(static_cast<char>(bytes_[i]));
    held_ = 0;
}

void KeyDecoder::start(uint8_t byte, std::string& keys) {
    if (byte < 0x80) {
        keys.push_back(static_cast<char>(byte));
        return;
    }
    if (to_unicode_ != nullptr) {
        if (std::optional<char32_t> ch = to_unicode_(byte)) append_character(*ch, keys);
        return;
    }
    length_ = static_cast<int>(utf8_length(byte));
    if (length_ == 0) {
        keys.push_back(static_cast<char>(byte));
        return;
    }
    bytes_[0] = byte;
    held_ = 1;
}

void KeyDecoder::push(uint8_t byte, std::string& keys) {
    if (held_ == 0) {
        start(byte, keys);
        return;
    }
    if (!utf8_continues(bytes_[0], static_cast<std::size_t>(held_), byte)) {
        // The bytes held are a lead and continuation bytes, none of which
        // can begin a sequence: each stands for itself.
        flush(keys);
        start(byte, keys);
        return;
    }
    bytes_[held_++] = byte;
    if (held_ == length_) {
        held_ = 0;
        append_character(utf8_value(bytes_, static_cast<std::size_t>(length_)), keys);
    }
}

}  // namespace talvo::platform
