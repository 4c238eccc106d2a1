// Fuzz target of the key byte decoder that both front ends share. Any bytes
// give key bytes such that:
// - no byte costs more than itself: there are never more keys than bytes;
// - ASCII bytes are never lost, held back or made up: the ASCII keys are
//   the ASCII bytes, in order;
// - nothing is pending after a flush;
// - the same bytes, the upper half of code page 437 sent as UTF-8 and the
//   lower half as ASCII, decode back to themselves.
// The first byte chooses UTF-8 or a single-byte locale (Latin-1).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace {

using talvo::platform::KeyDecoder;

std::string ascii_of(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        if (static_cast<uint8_t>(c) < 0x80) out.push_back(c);
    }
    return out;
}

void check(bool condition) {
    if (!condition) std::abort();
}

std::string decode(KeyDecoder decoder, const std::string& bytes) {
    std::string keys;
    for (char c : bytes) {
        decoder.push(static_cast<uint8_t>(c), keys);
        check(keys.size() <= bytes.size());
    }
    decoder.flush(keys);
    check(!decoder.pending());
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf8 = (data[0] & 1) == 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    KeyDecoder decoder = utf8 ? KeyDecoder()
                              : KeyDecoder([](uint8_t b) -> std::optional<char32_t> { return char32_t{b}; });

    std::string keys = decode(decoder, bytes);
    check(keys.size() <= bytes.size());
    check(ascii_of(keys) == ascii_of(bytes));

    if (utf8) {
        std::string encoded;
        for (char c : bytes) {
            if (static_cast<uint8_t>(c) < 0x80) {
                encoded.push_back(c);
            } else {
                talvo::platform::append_cp437_utf8(encoded, static_cast<uint8_t>(c));
            }
        }
        check(decode(KeyDecoder(), encoded) == bytes);
    }
    return 0;
}
