// Signals that would kill the game in the middle of its work. A reader of
// standard output that goes away (SIGPIPE) and a file-size limit (SIGXFSZ)
// are ignored, so the write that met them fails with EPIPE or EFBIG and is
// handled like any other failed write: the game plays its input on, and a
// save that cannot be written says so and leaves the old file as it was.
#pragma once

namespace talvo::platform {

// Called once at start-up, before anything is written.
void ignore_write_signals();

}  // namespace talvo::platform
