// Bounded strings: every assignment keeps at most N characters, a longer
// text is cut without error. Game text is code page 437 bytes held in chars.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvo {

template <std::size_t N>
class BoundedString {
public:
    static constexpr std::size_t max_size = N;

    BoundedString() = default;
    BoundedString(std::string_view text) { assign(text); }  // NOLINT: implicit by design
    BoundedString(const char* text) { assign(text); }       // NOLINT
    BoundedString(const std::string& text) { assign(text); } // NOLINT
    template <std::size_t M>
    BoundedString(const BoundedString<M>& other) { assign(other.view()); }  // NOLINT

    BoundedString& operator=(std::string_view text) { assign(text); return *this; }
    BoundedString& operator=(const char* text) { assign(text); return *this; }
    BoundedString& operator=(const std::string& text) { assign(text); return *this; }
    template <std::size_t M>
    BoundedString& operator=(const BoundedString<M>& other) { assign(other.view()); return *this; }

    // Keeps the storage it has: an assignment of a text that fits in it
    // allocates nothing.
    void assign(std::string_view text) { text_.assign(text.data(), std::min(text.size(), N)); }

    // Replaces `count` characters at `at` by `with`, in place, and cuts the
    // result at N characters (as an assignment of the new text would).
    void replace(std::size_t at, std::size_t count, std::string_view with) {
        text_.replace(at, count, with);
        if (text_.size() > N) text_.resize(N);
    }
    void erase(std::size_t at, std::size_t count) { text_.erase(at, count); }

    // Appends as much of the text as still fits.
    BoundedString& operator+=(std::string_view text) {
        std::size_t room = N - text_.size();
        text_.append(text.substr(0, std::min(room, text.size())));
        return *this;
    }
    BoundedString& operator+=(char c) {
        if (text_.size() < N) text_.push_back(c);
        return *this;
    }

    [[nodiscard]] std::size_t size() const { return text_.size(); }
    [[nodiscard]] std::size_t length() const { return text_.size(); }
    [[nodiscard]] bool empty() const { return text_.empty(); }
    [[nodiscard]] const std::string& str() const { return text_; }
    [[nodiscard]] std::string_view view() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT
    [[nodiscard]] char operator[](std::size_t i) const { return text_[i]; }
    // Replaces one character in place; the length never grows.
    void set_char(std::size_t i, char c) { text_[i] = c; }
    void clear() { text_.clear(); }

    friend bool operator==(const BoundedString& a, const BoundedString& b) { return a.text_ == b.text_; }
    friend bool operator==(const BoundedString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const BoundedString& a, const char* b) { return a.view() == std::string_view(b); }
    friend std::string operator+(const BoundedString& a, std::string_view b) { return a.text_ + std::string(b); }
    friend std::string operator+(std::string_view a, const BoundedString& b) { return std::string(a) + b.text_; }

private:
    std::string text_;
};

using WordStr = BoundedString<22>;
using LineStr = BoundedString<80>;
using RoomName = BoundedString<30>;

}  // namespace talvo
