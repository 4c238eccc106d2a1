// Flat JSON objects read and written, and the JSON-lines terminal's output:
// text runs by colour, code page 437 as UTF-8, bell, clear, wait, status
// sent when it changes, and the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/json_terminal.h"

namespace talvo::platform {
namespace {

TEST(Json, ReadsFlatObjects) {
    const json::ParseResult r = json::parse_object(
        R"( {"type":"line", "text":"caf\u00e9 \"x\"\\\/\n", "n":-1.5e2, "t":true, "f":false, "z":null, "type":"key"} )");
    // The object is dereferenced below, so the test has to stop here if parsing failed.
    ASSERT_TRUE(r.object) << r.error;
    const json::Object& o = *r.object;
    EXPECT_EQ(*o.string("type"), "key");  // the last of a repeated field
    EXPECT_EQ(*o.string("text"), "caf\xc3\xa9 \"x\"\\/\n");
    EXPECT_EQ(std::get<double>(o.fields.at("n")), -150.0);
    EXPECT_EQ(std::get<bool>(o.fields.at("t")), true);
    EXPECT_EQ(std::get<bool>(o.fields.at("f")), false);
    EXPECT_TRUE(std::holds_alternative<json::Null>(o.fields.at("z")));
    // string() gives null both for a field that holds another type and for one that is absent.
    EXPECT_EQ(o.string("n"), nullptr);
    EXPECT_EQ(o.string("missing"), nullptr);

    // Two surrogate escapes make one character: D83D gives 3D and DE00 gives 200, so 10000 + 3D *
    // 400 + 200 = 1F600 in hex, four bytes in UTF-8. The second field shows that upper-case hex
    // digits are read too.
    const json::ParseResult pair = json::parse_object(R"({"k":"\ud83d\ude00","e":"\u00E9"})");
    ASSERT_TRUE(pair.object) << pair.error;
    EXPECT_EQ(*pair.object->string("k"), "\xf0\x9f\x98\x80");
    EXPECT_EQ(*pair.object->string("e"), "\xc3\xa9");
    EXPECT_TRUE(json::parse_object("{}").object);
}

// The rows cover text that is no object, anything after the closing brace, nested values, raw
// control characters, broken escapes, lone surrogates, malformed UTF-8 and numbers JSON does not
// allow, such as 01 and "1.".
TEST(Json, RefusesWhatIsNotOneFlatObject) {
    for (const char* line : {
             "", "garbage", "[1]", "\"text\"", "{", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{\"a\":1 \"b\":2}",
             "{a:1}", "{\"a\":1}{}", "{\"a\":1} x", "{\"a\":[1]}", "{\"a\":{\"b\":1}}", "{\"a\":\"x}",
             "{\"a\":\"tab\there\"}", "{\"a\":\"\\x\"}", "{\"a\":\"\\u12\"}", "{\"a\":\"\\ud800\"}",
             "{\"a\":\"\\udc00\"}", "{\"a\":\"\xff\"}", "{\"a\":\"\xc0\xaf\"}", "{\"a\":\"\xed\xa0\x80\"}",
             "{\"a\":01}", "{\"a\":-}", "{\"a\":1.}", "{\"a\":1e}", "{\"a\":tru}", "{\"a\":\"\\", "{\"a\":nul}",
         }) {
        const json::ParseResult r = json::parse_object(line);
        EXPECT_FALSE(r.object) << line;
        // Each refusal must also say at which byte it happened.
        EXPECT_NE(r.error.find("(at byte "), std::string::npos) << line << ": " << r.error;
    }
}

TEST(Json, WritesObjectsWithEscapes) {
    json::ObjectWriter w("text");
    w.field("text", "a\"b\\c\nd\te\x01\x7f\xc3\xa9\xff").field("fg", 14).field("ok", true);
    EXPECT_EQ(w.text(), "{\"type\":\"text\",\"text\":\"a\\\"b\\\\c\\nd\\te\\u0001\\u007f\xc3\xa9\xef\xbf\xbd\",\"fg\":14,"
                        "\"ok\":true}");
    // What it writes, it reads back.
    const json::ParseResult back = json::parse_object(w.text());
    ASSERT_TRUE(back.object) << back.error;
    EXPECT_EQ(*back.object->string("text"), "a\"b\\c\nd\te\x01\x7f\xc3\xa9\xef\xbf\xbd");
}

// Into a string the caller keeps: cleared first, the object whole after
// each field.
TEST(Json, WritesIntoKeptStorage) {
    // The left-over text is longer than the bell object, so anything not cleared would show behind
    // it.
    std::string kept = "{\"type\":\"text\",\"text\":\"left over\"}";
    json::ObjectWriter bell(kept, "bell");
    EXPECT_EQ(bell.view(), "{\"type\":\"bell\"}");
    bell.field("hz", 440);
    EXPECT_EQ(kept, "{\"type\":\"bell\",\"hz\":440}");
    // A second writer on the same string discards the first one's object, so the string holds one
    // message at a time.
    json::ObjectWriter input(kept, "input");
    input.field("kind", "yesno");
    EXPECT_EQ(input.text(), "{\"type\":\"input\",\"kind\":\"yesno\"}");
}

// The terminal's output, read back from a temporary file.
class JsonTerminalTest : public ::testing::Test {
protected:
    // The terminal works on the bare descriptors while the test uses the FILE pointers. Both files
    // must be open before fileno is called, which holds because out_ and in_ are declared ahead of
    // terminal_.
    JsonTerminalTest() : out_(std::tmpfile()), in_(std::tmpfile()), terminal_(fileno(in_), fileno(out_)) {}
    ~JsonTerminalTest() override {
        std::fclose(out_);
        std::fclose(in_);
    }

    // Rewinding also moves the position at which the terminal writes, as both use one descriptor,
    // so the tests call this after all their output.
    std::vector<std::string> lines() {
        std::fflush(out_);
        std::rewind(out_);
        std::vector<std::string> result;
        std::string line;
        // An int keeps EOF apart from a byte of value FF.
        for (int c = std::fgetc(out_); c != EOF; c = std::fgetc(out_)) {
            if (c == '\n') {
                result.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        EXPECT_TRUE(line.empty()) << "the last object has no line end";
        return result;
    }

    std::FILE* out_;
    std::FILE* in_;
    JsonTerminal terminal_;
};

// Text is held back until the colour changes or another event has to go out, so the order of the
// lines is the order of the calls. The colours outlast a clear: "ab" is still sent in 14 on 1.
TEST_F(JsonTerminalTest, TextIsSentInRunsOfOneColourUpToTheNextEvent) {
    terminal_.set_colors(11, 1);
    terminal_.write("Hello\r\n\x82t\xc9\xcd");  // CR LF is \n; code page 437 becomes UTF-8
    terminal_.set_colors(11, 1);                  // the same colours: the run goes on
    terminal_.write("!");
    terminal_.set_colors(14, 1);
    terminal_.write("GET\b\bX");  // backspace erases what is not sent yet
    terminal_.write("\a");
    terminal_.delay_ms(1500);
    terminal_.tone(440);
    terminal_.clear_window();
    EXPECT_EQ(terminal_.where_x(), 1);
    terminal_.write("ab");
    EXPECT_EQ(terminal_.where_x(), 3);
    // An empty looked_for is left out of the end object.
    terminal_.game_ended({.exit_status = 0, .outcome = GameOutcome::Won, .score = 5, .possible_score = 9,
                          .turns = 3, .rooms_seen = 2, .rooms = 4, .looked_for = {}});
    const std::vector<std::string> expected = {
        R"({"type":"text","text":"Hello\n)" "\xc3\xa9t\xe2\x95\x94\xe2\x95\x90" R"(!","fg":11,"bg":1})",
        R"({"type":"text","text":"GX","fg":14,"bg":1})",
        R"({"type":"bell"})",
        R"({"type":"wait","ms":1500})",
        R"({"type":"bell","hz":440})",
        R"({"type":"clear"})",
        R"({"type":"text","text":"ab","fg":14,"bg":1})",
        R"({"type":"end","exit_status":0,"outcome":"won","score":5,"possible_score":9,"turns":3,"rooms_seen":2,"rooms":4})",
    };
    EXPECT_EQ(lines(), expected);
}

// Blanks at the end of a room name are dropped before comparing, so "Hall" after "Hall  " sends
// nothing, while a change in moves alone does. Waiting text goes out ahead of the status, in 7 on
// 0 as no colours were set.
TEST_F(JsonTerminalTest, StatusIsSentWhenItChanges) {
    terminal_.write("text before");
    terminal_.status_shown({"Hall  ", 0, 0});
    terminal_.status_shown({"Hall", 0, 0});
    terminal_.status_shown({"Hall", 0, 1});
    terminal_.status_shown({"Caf\x82", 10, 1});
    terminal_.report_error("a fault", "GAME.DA1");
    // Without a game the end object carries the place looked in and leaves out the score, turn and
    // room counts.
    terminal_.game_ended({.exit_status = 1, .outcome = GameOutcome::NoGame, .looked_for = "/games/GAME"});
    const std::vector<std::string> expected = {
        R"({"type":"text","text":"text before","fg":7,"bg":0})",
        R"({"type":"status","room":"Hall","score":0,"moves":0})",
        R"({"type":"status","room":"Hall","score":0,"moves":1})",
        R"({"type":"status","room":"Caf)" "\xc3\xa9" R"(","score":10,"moves":1})",
        R"({"type":"error","message":"a fault","file":"GAME.DA1"})",
        R"({"type":"end","exit_status":1,"outcome":"no_game","looked_for":"/games/GAME"})",
    };
    EXPECT_EQ(lines(), expected);
}

// The input is read 4096 bytes at a time: a message that a read cuts in
// two is taken whole, and so is the one after it in the same read.
TEST_F(JsonTerminalTest, AMessageThatAReadCutsInTwoIsTakenWhole) {
    // With 23 bytes before the text, the first read ends after 4073 of its letters. The second
    // brings the remaining 930 bytes of the message and the whole key message.
    const std::string text(5000, 'a');
    const std::string input = R"({"type":"line","text":")" + text + "\"}\n" + R"({"type":"key","key":"x"})" + "\n";
    std::fputs(input.c_str(), in_);
    std::fflush(in_);
    // The terminal reads from the descriptor's position, which the writing left at the end of the
    // file.
    std::rewind(in_);
    std::string keys;
    // A line message gives its characters and then a carriage return, a key message its character
    // alone.
    for (int key = terminal_.read_key(); key != EndOfInput; key = terminal_.read_key()) keys += static_cast<char>(key);
    EXPECT_EQ(keys, text + "\rx");
}

}  // namespace
}  // namespace talvo::platform
