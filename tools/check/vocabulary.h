// The commands the explorer tries in a state: what the game's vocabulary
// can make there. The directions; every verb alone; every verb with each
// noun and creature in reach; the standard verbs of two things with the
// carried things and those in reach; the words of the author's commands
// (with their creature, for those filed under one); and the answers to the
// questions a command may ask.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal.h"
#include "world/world.h"

namespace talvo::check {

class Vocabulary {
public:
    explicit Vocabulary(const World& world);

    // The commands to try in the world as it is now, each once.
    [[nodiscard]] std::vector<std::string> commands(const World& world) const;
    // The answers to try when a command asks for this kind of input.
    [[nodiscard]] const std::vector<std::string>& answers(platform::InputKind kind) const;

private:
    std::vector<std::string> directions_;
    std::vector<std::string> alone_;       // verbs without a thing
    std::vector<std::string> with_thing_;  // verbs that take a thing
    std::vector<std::string> authors_;     // the author's commands' words
    struct Spoken {
        int creature;       // 0: any creature in reach (ANYONE, EVERYONE)
        std::string words;  // after "NAME, "
    };
    std::vector<Spoken> spoken_;
    std::vector<std::string> yes_no_, numbers_, lines_, none_;
};

}  // namespace talvo::check
