// The bytes a keyboard sends, as the game's code page 437 key bytes. Both
// front ends use it: the curses one feeds it the bytes of keys that are not
// function keys, the line mode the bytes of its input.
//
// In UTF-8, a well-formed sequence gives the code page 437 byte of its
// character, or nothing when code page 437 has no such character or has it
// only as the picture of a control byte (1 to 31, 127): a typed section
// sign or arrow never becomes a Ctrl key, Enter, Backspace or Escape. A byte
// that does not fit (a stray continuation byte, a lead byte followed by
// something else, an overlong or surrogate form, or what a Latin-1 terminal
// or an Alt+letter sends) costs at most itself: it is taken as the code
// page 437 byte of the same value, and the byte after it is decoded afresh.
// ASCII bytes are never lost or held back. A sequence that has begun and
// waits for its next byte is pending(); the caller decides how long it can
// wait and then calls flush(), which gives the bytes held as they are.
//
// Outside a UTF-8 locale each byte is one character of the locale's own
// single-byte character set, given by `to_unicode` (nothing: no character).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace talvo::platform {

class KeyDecoder {
public:
    using SingleByteCharset = std::optional<char32_t> (*)(uint8_t byte);

    KeyDecoder() = default;
    explicit KeyDecoder(SingleByteCharset to_unicode) : to_unicode_(to_unicode) {}

    // Takes one byte; appends the key bytes it completes to `keys`.
    void push(uint8_t byte, std::string& keys);
    // True while a UTF-8 sequence has begun and is not complete.
    [[nodiscard]] bool pending() const { return held_ > 0; }
    // Gives the bytes of a cut-short sequence, each as itself.
    void flush(std::string& keys);

private:
    void start(uint8_t byte, std::string& keys);

    SingleByteCharset to_unicode_ = nullptr;
    uint8_t bytes_[4] = {};
    int held_ = 0;    // bytes of the sequence taken so far
    int length_ = 0;  // bytes the sequence needs
};

}  // namespace talvo::platform
