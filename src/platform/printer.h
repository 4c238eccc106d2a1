// The transcript printer with the status byte of the PC printer service:
// 0x90 is ready; a character counts as printed when the status has the
// selected bit 0x10, or is 0.
#pragma once

#include <cstdint>

namespace talvo::platform {

inline constexpr uint8_t PrinterReady = 0x90;
inline constexpr uint8_t PrinterSelected = 0x10;

class Printer {
public:
    virtual ~Printer() = default;
    virtual uint8_t print_char(uint8_t c) = 0;
    [[nodiscard]] virtual uint8_t status() = 0;
};

}  // namespace talvo::platform
