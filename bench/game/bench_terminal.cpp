/*
 * Takes the game's output, counting bytes and tracking the cursor column.
 */
#include "bench_terminal.h"

namespace talvo::bench {

void BenchTerminal::write(std::string_view bytes) {
    bytes_ += bytes.size();
    if (keep_output_) output_.append(bytes);
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            column_ = 1;
        } else if (c == '\b') {
            if (column_ > 1) --column_;
        } else if (c != '\a') {
            // After the last column it wraps to 1; a bell moves nothing.
            column_ = column_ == platform::ScreenColumns ? 1 : column_ + 1;
        }
    }
}

}  // namespace talvo::bench
