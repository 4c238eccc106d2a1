/*
 * Collects game text in a fixed buffer and delivers each piece to the screen, the review record,
 * the tap and the printer, in that order. The write operations copy through put and end with
 * flush, which empties the buffer. Fault notices go straight to the terminal, past the buffer, so
 * neither tap nor printer gets them. A printer fault ends scripting within flush, while a tap
 * fault is noted once and may wait for tell_tap_fault.
 */
#include "console/game_out.h"

#include <cstring>

namespace talvo {

uint8_t GameOut::write(std::string_view text) {
    uint8_t result = put(text);
    uint8_t last = flush();
    // The earlier status wins: a fault inside put has already switched scripting off, so the last
    // flush would report 0.
    return result != 0 ? result : last;
}

uint8_t GameOut::write_char(char c) { return write(std::string_view(&c, 1)); }

uint8_t GameOut::write_int(int16_t n) { return write(std::to_string(n)); }

uint8_t GameOut::write_line(std::string_view text) {
    uint8_t result = put(text);
    // Text and line end share the buffer, so a blank line reaches flush whole as " \r\n", the form
    // it tests for.
    uint8_t ends = put("\r\n");
    uint8_t last = flush();
    if (result != 0) return result;
    return ends != 0 ? ends : last;
}

uint8_t GameOut::echo(std::string_view text, bool shown) {
    // Muting skips the terminal and the review record only; the tap and the printer still get the
    // text.
    screen_muted_ = shown;
    uint8_t result = write(text);
    screen_muted_ = false;
    return result;
}

uint8_t GameOut::echo_blank_line(bool shown) {
    screen_muted_ = shown;
    uint8_t result = blank_line();
    screen_muted_ = false;
    return result;
}

// Appends to the buffer, flushing each time it fills.
uint8_t GameOut::put(std::string_view text) {
    // Most texts leave the buffer short of full: one copy, no flush.
    if (text.size() < BufferSize - buffered_) {
        std::memcpy(buffer_.data() + buffered_, text.data(), text.size());
        buffered_ += text.size();
        return 0;
    }
    // Text that exactly fills the buffer comes here too: 100 bytes held and 28 new make 128 and
    // are flushed at once. So put never returns with a full buffer, and room is at least 1.
    uint8_t result = 0;
    while (!text.empty()) {
        std::size_t room = BufferSize - buffered_;
        std::size_t take = text.size() < room ? text.size() : room;
        std::memcpy(buffer_.data() + buffered_, text.data(), take);
        buffered_ += take;
        text.remove_prefix(take);
        if (buffered_ == BufferSize) {
            uint8_t status = flush();
            if (result == 0) result = status;
        }
    }
    return result;
}

uint8_t GameOut::flush() {
    if (buffered_ == 0) return 0;
    const std::string_view text(buffer_.data(), buffered_);
    // The blank line's space is not shown: only its line end moves the cursor.
    std::string_view screen = text.substr(0, 3) == " \r\n" ? text.substr(1) : text;
    if (!screen_muted_) {
        terminal_.write(screen);
        if (!terminal_.is_line_mode()) console_.record.write(screen);  // for \review
    }
    if (tap_ != nullptr) {
        tap_->shown(screen);
        check_tap();
    }
    uint8_t result = 0;
    if (console_.scripting) {
        for (char c : text) {
            uint8_t status = printer_.print_char(static_cast<uint8_t>(c));
            // A nonzero status counts as a fault only when the PrinterSelected bit is clear.
            if (status != 0 && (status & platform::PrinterSelected) == 0) {
                result = status;
                break;
            }
        }
    }
    buffered_ = 0;
    if (result != 0) printer_fault();
    return result;
}

// The game goes on on the screen; the transcript stays off until the
// player asks for it again with SCRIPT.
void GameOut::printer_fault() {
    console_.scripting = false;
    const std::string notice =
        std::string(terminal_.where_x() != 1 ? "\r\n" : "") + std::string(PrinterFaultNotice) + "\r\n";
    terminal_.write(notice);
    if (!terminal_.is_line_mode()) console_.record.write(notice);
}

std::string tap_fault_notice(std::string_view fault) {
    return "Could not write the transcript " + std::string(fault) + ": it stops here; the game goes on.";
}

void GameOut::write_out(bool waiting) {
    // With input already in hand there is no wait to prepare for, unless the caller says it waits
    // anyway.
    if (!waiting && terminal_.input_in_hand()) return;
    tap_->write_out();
    check_tap();
}

void GameOut::finish_tap() {
    if (tap_ == nullptr) return;
    tap_->finish();
    check_tap();
    tell_tap_fault();
}

void GameOut::check_tap() {
    if (tap_failed_) return;
    const std::string fault = tap_->fault();
    if (fault.empty()) return;
    // Set once and tested first, so a lasting fault gives one notice.
    tap_failed_ = true;
    const std::string notice = tap_fault_notice(fault);
    // The notice is kept for the screen only if the terminal did not report it itself.
    if (!terminal_.report_fault(notice)) tap_notice_ = "*** " + notice + " ***";
}

void GameOut::tell_tap_fault() {
    if (tap_notice_.empty()) return;
    // Buffered text must go out first, so that where_x tells whether the notice needs a line end
    // before it.
    flush();
    const std::string notice = std::string(terminal_.where_x() != 1 ? "\r\n" : "") + tap_notice_ + "\r\n";
    terminal_.write(notice);
    if (!terminal_.is_line_mode()) console_.record.write(notice);
    tap_notice_.clear();
}

}  // namespace talvo
