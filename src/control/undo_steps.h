// The undo and redo histories: steps of the saved fields' image differences
// in a ring that keeps its storage.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "world/save_image.h"

namespace talvo {

// One typed line that changed the game: the words of the saved fields'
// image (world/save_image.h) that it changed, as differences that turn the
// image after the line into the one before it and back again: what \undo
// goes back by (and \redo forward by).
struct UndoStep {
    ImageDelta changes;
    std::string command;
};

inline constexpr std::size_t UndoDepth = 100;

// At most UndoDepth steps, oldest first. A step pushed onto a full list
// takes the place of the oldest, and a popped step's place keeps what it
// held, so the next push reuses its storage: once the lists have been
// filled, keeping a step allocates nothing but a longer difference or
// command line than its place held before.
class UndoSteps {
public:
    template <typename List, typename Step>
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = UndoStep;
        using difference_type = std::ptrdiff_t;
        using pointer = Step*;
        using reference = Step&;
        Iterator() = default;
        Iterator(List* list, std::size_t at) : list_(list), at_(at) {}
        Step& operator*() const { return (*list_)[at_]; }
        Step* operator->() const { return &(*list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        Iterator& operator--() {
            --at_;
            return *this;
        }
        Iterator operator--(int) {
            Iterator before = *this;
            --at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        List* list_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = Iterator<UndoSteps, UndoStep>;
    using const_iterator = Iterator<const UndoSteps, const UndoStep>;

    UndoSteps() = default;
    // The steps in order, oldest first (the newest UndoDepth of them).
    UndoSteps(std::initializer_list<UndoStep> steps) {
        for (const UndoStep& step : steps) push_back(step);
    }

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    // 0 is the oldest step.
    UndoStep& operator[](std::size_t i) { return places_[(first_ + i) % UndoDepth]; }
    const UndoStep& operator[](std::size_t i) const { return places_[(first_ + i) % UndoDepth]; }
    UndoStep& back() { return (*this)[size_ - 1]; }
    const UndoStep& back() const { return (*this)[size_ - 1]; }

    // The place of a new newest step, still holding what the step there
    // before held (the oldest one's, when the list is full): the caller sets
    // all of it.
    UndoStep& push_back_place() {
        if (places_.empty()) places_.resize(UndoDepth);
        if (size_ == UndoDepth) {
            UndoStep& oldest = places_[first_];
            first_ = (first_ + 1) % UndoDepth;
            return oldest;
        }
        ++size_;
        return back();
    }
    void push_back(UndoStep step) { push_back_place() = std::move(step); }
    // A step older than all held; a full list keeps no more old ones.
    void push_front(UndoStep step) {
        if (places_.empty()) places_.resize(UndoDepth);
        if (size_ == UndoDepth) return;
        first_ = (first_ + UndoDepth - 1) % UndoDepth;
        ++size_;
        places_[first_] = std::move(step);
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    std::reverse_iterator<iterator> rbegin() { return std::reverse_iterator(end()); }
    std::reverse_iterator<iterator> rend() { return std::reverse_iterator(begin()); }
    std::reverse_iterator<const_iterator> rbegin() const { return std::reverse_iterator(end()); }
    std::reverse_iterator<const_iterator> rend() const { return std::reverse_iterator(begin()); }

    // The bytes of its storage, the places not in use included.
    [[nodiscard]] std::size_t storage_bytes() const {
        std::size_t bytes = places_.capacity() * sizeof(UndoStep);
        for (const UndoStep& place : places_) {
            bytes += place.changes.capacity() * sizeof(ImageChange);
            if (place.command.capacity() > 15) bytes += place.command.capacity() + 1;
        }
        return bytes;
    }

private:
    std::vector<UndoStep> places_;  // UndoDepth of them once the first step is kept
    std::size_t first_ = 0;         // the oldest step's place
    std::size_t size_ = 0;
};

}  // namespace talvo
