#include <fcntl.h>
#include <sys/stat.h>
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
    EXPECT_EQ(printer.print_char('a') & PrinterSelected, 0);
}

TEST_F(DevicePrinterTest, AWriteErrorIsAFaultAndTheGameGoesOn) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TestTerminal terminal;
    DevicePrinter printer("/dev/full");
    Game g{terminal, printer};
    start_transcript(g);
    ASSERT_TRUE(g.console.scripting);
    EXPECT_EQ(g.out.write_line("You are in a cellar."), PrinterFault);
    EXPECT_FALSE(g.console.scripting);
    EXPECT_EQ(terminal.take_text(), "You are in a cellar.\n" + std::string(PrinterFaultNotice) + "\n");
}

TEST_F(DevicePrinterTest, ACommandThatEndsEarlyIsAFaultNotASignal) {
    DevicePrinter printer("|true");
    ASSERT_EQ(printer.status(), PrinterReady);
    uint8_t status = PrinterReady;
    // The pipe takes what fits until the command has gone; then writing fails.
    for (int i = 0; i < 1 << 20 && status == PrinterReady; ++i) status = printer.print_char('x');
    EXPECT_EQ(status, PrinterFault);
    EXPECT_EQ(printer.status(), PrinterReady);  // tried again: a new command
}

TEST_F(DevicePrinterTest, ControlBytesOfGameTextReachTheFileAsStandIns) {
    fs::path path = dir / "out.txt";
    {
        DevicePrinter printer(path.string());
        print(printer, std::string("A\x1b[2JB\x9b" "1m\x07\x7f\x00\x82\xC4 ab\b\b  \r\n\f", 24));
    }
    EXPECT_EQ(contents(path), "A<[2JBc1m*^ e\xC4 ab\b\b  \r\n\f");
}

// A FIFO under the name blocks no open: without a reader it is a printer
// that is not ready; with a reader that takes nothing, a fault after a
// bounded wait.
TEST_F(DevicePrinterTest, AFifoNeverHoldsTheGame) {
    alarm(60);  // a printer that holds the game fails the test, not the run
    fs::path fifo = dir / "GAME.PRN";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    DevicePrinter by_default;
    by_default.set_default_path(fifo);
    EXPECT_NE(by_default.status(), PrinterReady);  // not a regular file
    DevicePrinter named(fifo.string());
    EXPECT_NE(named.status(), PrinterReady);       // nobody reads it
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(named.status(), PrinterReady);
    uint8_t status = PrinterReady;
    for (int i = 0; i < 1 << 20 && status == PrinterReady; ++i) status = named.print_char('x');
    EXPECT_EQ(status, PrinterFault);
    ::close(reader);
    alarm(0);
}

TEST_F(DevicePrinterTest, ACommandThatDoesNotReadIsAFaultAndIsNotWaitedFor) {
    alarm(60);
    uint8_t status = PrinterReady;
    {
        DevicePrinter printer("|exec sleep 20");
        ASSERT_EQ(printer.status(), PrinterReady);
        for (int i = 0; i < 1 << 20 && status == PrinterReady; ++i) status = printer.print_char('x');
    }  // the command is still asleep: the printer goes without it
    EXPECT_EQ(status, PrinterFault);
    alarm(0);
}

TEST_F(DevicePrinterTest, TheDefaultFileIsNeverALink) {
    fs::path elsewhere = dir / "profile";
    std::ofstream(elsewhere) << "mine\n";
    fs::create_symlink(elsewhere, dir / "GAME.PRN");
    DevicePrinter printer;
    printer.set_default_path(dir / "GAME.PRN");
    EXPECT_NE(printer.status(), PrinterReady);
    EXPECT_EQ(printer.print_char('x') & PrinterSelected, 0);
    EXPECT_EQ(contents(elsewhere), "mine\n");
    DevicePrinter named((dir / "GAME.PRN").string());  // the player's own choice
    EXPECT_EQ(named.status(), PrinterReady);
}

}  // namespace
}  // namespace talvo::platform
