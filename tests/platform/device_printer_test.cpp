/*
 * Runs DevicePrinter against real files, a shell command and a device that is full, and checks
 * both the status bytes it returns and the bytes that arrive. The fixture gives a test its own
 * directory, named after the process id and the test, and print() sends a text one byte at a time,
 * expecting each byte to be accepted. A file may be read back while the printer is still open, but
 * the output of a piped command only after the printer's scope has closed.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "platform/device_printer.h"
#include "platform/test_terminal.h"

namespace talvo::platform {
namespace {

namespace fs = std::filesystem;

class DevicePrinterTest : public ::testing::Test {
protected:
    DevicePrinterTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("talvo-printer-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(dir);
    }
    ~DevicePrinterTest() override { fs::remove_all(dir); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void print(Printer& printer, const std::string& text) {
        for (char c : text) EXPECT_EQ(printer.print_char(static_cast<uint8_t>(c)), PrinterReady);
    }

    fs::path dir;
};

TEST_F(DevicePrinterTest, AppendsToTheNamedFile) {
    fs::path path = dir / "out.txt";
    // The temporary stream is closed at the end of this statement, so the old text is in the file
    // before the printer opens it.
    std::ofstream(path) << "old\n";
    {
        DevicePrinter printer(path.string());
        EXPECT_EQ(printer.status(), PrinterReady);
        print(printer, "new\r\n");
    }
    EXPECT_EQ(contents(path), "old\nnew\r\n");
}

TEST_F(DevicePrinterTest, DefaultFileIsGivenLater) {
    DevicePrinter printer;
    EXPECT_NE(printer.status(), PrinterReady);
    printer.set_default_path(dir / "CASTLE.PRN");
    EXPECT_EQ(printer.status(), PrinterReady);
    print(printer, "x");
    // The printer is still open here, so a byte must have reached the file by the time
    // print_char() returns.
    EXPECT_EQ(contents(dir / "CASTLE.PRN"), "x");
}

TEST_F(DevicePrinterTest, PipesIntoACommand) {
    fs::path path = dir / "piped.txt";
    {
        DevicePrinter printer("|cat > '" + path.string() + "'");
        EXPECT_EQ(printer.status(), PrinterReady);
        print(printer, "through the pipe\r\n");
    }  // waits for the command
    EXPECT_EQ(contents(path), "through the pipe\r\n");
}

TEST_F(DevicePrinterTest, AnUnwritableFileIsNotReady) {
    DevicePrinter printer((dir / "no-such-dir" / "x.prn").string());
    EXPECT_NE(printer.status(), PrinterReady);
    // The status is a set of bits: the mask asks only about this one, whatever the others say.
    EXPECT_EQ(printer.print_char('a') & PrinterSelected, 0);
}

TEST_F(DevicePrinterTest, AWriteErrorIsAFaultAndTheGameGoesOn) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TestTerminal terminal;
    DevicePrinter printer("/dev/full");
    Game g{terminal, printer};
    start_transcript(g);
    ASSERT_TRUE(g.console.scripting);
    // The failed write ends the transcript, not the output: the line still reaches the terminal,
    // with the notice after it.
    EXPECT_EQ(g.out.write_line("You are in a cellar."), PrinterFault);
    EXPECT_FALSE(g.console.scripting);
    EXPECT_EQ(terminal.take_text(), "You are in a cellar.\n" + std::string(PrinterFaultNotice) + "\n");
}

// Writing to a pipe that nobody reads raises SIGPIPE, which by default would end the whole test
// process before any check could fail.
TEST_F(DevicePrinterTest, ACommandThatEndsEarlyIsAFaultNotASignal) {
    DevicePrinter printer("|true");
    ASSERT_EQ(printer.status(), PrinterReady);
    uint8_t status = PrinterReady;
    // The pipe takes what fits until the command has gone; then writing fails.
    for (int i = 0; i < 1 << 20 && status == PrinterReady; ++i) status = printer.print_char('x');
    EXPECT_EQ(status, PrinterFault);
    EXPECT_EQ(printer.status(), PrinterReady);  // tried again: a new command
}

}  // namespace
}  // namespace talvo::platform
