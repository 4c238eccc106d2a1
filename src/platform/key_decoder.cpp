#include "platform/key_decoder.h"

#include "platform/cp437.h"

namespace talvo::platform {

namespace {

// The range the second byte of a sequence must be in after `lead`: narrower
// after the leads whose sequences could be overlong, a surrogate, or beyond
// U+10FFFF.
void second_byte_range(uint8_t lead, uint8_t& low, uint8_t& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
}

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
    if (byte < 0xC2 || byte > 0xF4) {
        keys.push_back(static_cast<char>(byte));
        return;
    }
    length_ = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    code_ = byte & (length_ == 2 ? 0x1F : length_ == 3 ? 0x0F : 0x07);
    bytes_[0] = byte;
    held_ = 1;
}

void KeyDecoder::push(uint8_t byte, std::string& keys) {
    if (held_ == 0) {
        start(byte, keys);
        return;
    }
    uint8_t low = 0x80, high = 0xBF;
    if (held_ == 1) second_byte_range(bytes_[0], low, high);
    if (byte < low || byte > high) {
        // The bytes held are a lead and continuation bytes, none of which
        // can begin a sequence: each stands for itself.
        flush(keys);
        start(byte, keys);
        return;
    }
    bytes_[held_++] = byte;
    code_ = (code_ << 6) | (byte & 0x3F);
    if (held_ == length_) {
        held_ = 0;
        append_character(code_, keys);
    }
}

}  // namespace talvo::platform
