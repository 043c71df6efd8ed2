#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

// Named player inputs ("throttle", "left", ...). A key or button holds an input fully; a
// gamepad's stick or trigger holds it partly (an amount from 0 to 1). The window's keyboard
// and gamepads, on-screen controls and headless input scripts all press and release them.
class Input {
public:
    void press(std::string_view name) {
        held_.emplace(name);
        tapped_.emplace(name);
    }
    void release(std::string_view name) { held_.erase(std::string(name)); }
    // Whether the input is held or was pressed since the last take of it: a key pressed and
    // let go between two frames still counts once for a reader that looks once a frame.
    bool takeTap(std::string_view name) {
        const auto tap = tapped_.find(name);
        const bool tapped = tap != tapped_.end();
        if (tapped) tapped_.erase(tap);
        return (tapped || held_.find(name) != held_.end() || amount(name) > 0.f) && reaches(name);
    }
    // Held (or an analog amount above 0) and not under a cover (see setCover).
    bool isHeld(std::string_view name) const { return (held_.find(name) != held_.end() || amount(name) > 0.f) && reaches(name); }
    // An analog amount, clamped to 0..1; 0 lets the input go.
    void setAmount(std::string_view name, float amount);
    // How far the input is held: 1 while pressed, else its analog amount.
    float value(std::string_view name) const {
        if (!reaches(name)) return 0.f;
        return held_.find(name) != held_.end() ? 1.f : amount(name);
    }
    const std::set<std::string, std::less<>>& heldNames() const { return held_; }
    const std::map<std::string, float, std::less<>>& amounts() const { return amounts_; }
    void releaseAll() {
        held_.clear();
        tapped_.clear();
        amounts_.clear();
    }

    // Rebinding: a controls screen asks for the next key or gamepad control the player presses
    // to be bound to `input`; the window stores it and calls bindingsChanged().
    void listenForBinding(std::string_view input) {
        listening_ = input;
        bindingNotice_.clear();
        ++bindingsRevision_;
    }
    const std::string& bindingWanted() const { return listening_; } // empty: not listening
    void stopListening() {
        listening_.clear();
        bindingNotice_.clear();
        ++bindingsRevision_;
    }
    // What the controls screen tells the player while it listens (a key already taken).
    void setBindingNotice(std::string notice) {
        bindingNotice_ = std::move(notice);
        ++bindingsRevision_;
    }
    const std::string& bindingNotice() const { return bindingNotice_; }
    void bindingsChanged() { ++bindingsRevision_; }
    // Whether the player's last press came from a gamepad (else the keyboard): hints on the
    // screen name the controls of that device. A change moves the bindings revision.
    void setGamepadInUse(bool pad) {
        if (pad == gamepadInUse_) return;
        gamepadInUse_ = pad;
        ++bindingsRevision_;
    }
    bool gamepadInUse() const { return gamepadInUse_; }
    // Moves whenever the bindings or the listening state change.
    std::uint64_t bindingsRevision() const { return bindingsRevision_; }

    // Something that takes the whole screen for a while, as a full-screen ad does: while
    // `covers` answers true the player's presses do not reach the game (the pointer and input
    // scripts ask covered()) and every input but `passes` reads as let go. `owner` names who
    // set it, so that only the same owner removes it.
    void setCover(const void* owner, std::function<bool()> covers, std::string passes) {
        coverOwner_ = owner;
        covers_ = std::move(covers);
        coverPasses_ = std::move(passes);
    }
    void removeCover(const void* owner) {
        if (owner != coverOwner_) return;
        coverOwner_ = nullptr;
        covers_ = nullptr;
        coverPasses_.clear();
    }
    bool covered() const { return covers_ && covers_(); }

private:
    bool reaches(std::string_view name) const { return name == coverPasses_ || !covered(); }
    float amount(std::string_view name) const {
        const auto it = amounts_.find(name);
        return it == amounts_.end() ? 0.f : it->second;
    }

    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> tapped_; // pressed since the last takeTap
    std::map<std::string, float, std::less<>> amounts_;
    std::string listening_;
    std::string bindingNotice_;
    std::uint64_t bindingsRevision_ = 0;
    bool gamepadInUse_ = false;
    const void* coverOwner_ = nullptr;
    std::function<bool()> covers_;
    std::string coverPasses_;
};

inline void Input::setAmount(std::string_view name, float amount) {
    if (!(amount > 0.f)) { // NaN lets go too
        if (auto it = amounts_.find(name); it != amounts_.end()) amounts_.erase(it);
        return;
    }
    amounts_.insert_or_assign(std::string(name), amount < 1.f ? amount : 1.f);
}

} // namespace eng
