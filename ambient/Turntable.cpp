/*
 * Runs one engine update hook over a flat list of enrolled rotators. add() appends and remove()
 * blanks an entry; the list is compacted and sorted by sequence() at the start of the next pass,
 * and only when it was marked untidy. Each rotator stores its own index into the list, which
 * add(), remove() and tidy() keep in step.
 */
#include "ambient/Turntable.hpp"

#include <algorithm>
#include <memory>

#include "ambient/Rotate.hpp"
#include "engine/engine.hpp"

Turntable::Turntable(eng::Engine& engine) : engine_(engine), hook_(engine.addUpdateHook([this] { turnAll(); })) {}

Turntable::~Turntable() { engine_.removeUpdateHook(hook_); }

Turntable& Turntable::of(eng::Engine& engine) {
    if (auto* known = engine.service<Turntable>()) return *known;
    auto made = std::make_shared<Turntable>(engine);
    engine.setService(made);
    return *made;
}

void Turntable::add(Rotate& rotate) {
    // A rotator already listed keeps its place, so add() may be repeated.
    if (rotate.turnIndex_ != Rotate::kNotTurning) return;
    // Appending in rising sequence() keeps the list sorted: after 3 and 7, adding 9 needs no
    // tidying, adding 5 does. A blank last place needs no comparison, since remove() has set the
    // flag already.
    untidy_ = untidy_ || (!turning_.empty() && turning_.back().rotate &&
                          turning_.back().rotate->sequence() > rotate.sequence());
    rotate.turnIndex_ = turning_.size();
    turning_.push_back({&rotate, rotate.turned_});
}

void Turntable::remove(Rotate& rotate) {
    const std::size_t at = rotate.turnIndex_;
    if (at == Rotate::kNotTurning) return;
    // Erasing here would shift the later entries and falsify their stored indices, so the place is
    // only blanked.
    turning_[at].rotate = nullptr;
    untidy_ = true;
    rotate.turnIndex_ = Rotate::kNotTurning;
}

void Turntable::tidy() {
    // Blank places go first, because the sort below dereferences each entry's rotator.
    std::erase_if(turning_, [](const Turning& t) { return !t.rotate; });
    std::sort(turning_.begin(), turning_.end(),
              [](const Turning& a, const Turning& b) { return a.rotate->sequence() < b.rotate->sequence(); });
    for (std::size_t i = 0; i < turning_.size(); ++i) turning_[i].rotate->turnIndex_ = i;
    untidy_ = false;
}

namespace {
constexpr std::size_t kAhead = 8; // the turns ahead whose data is asked for: each lies apart in memory
} // namespace

void Turntable::turnAll() {
    if (untidy_) tidy();
    const float degrees = Rotate::kDegreesPerSecond * engine_.time().deltaTime();
    const std::size_t count = turning_.size();
    // The parent's inverse rotation is kept for the next coins under it, and made again when
    // an object turned is that parent or above it.
    const eng::GameObject* parent = nullptr;
    eng::Quat toParent{1.f, 0.f, 0.f, 0.f};
    for (std::size_t i = 0; i < count; ++i) {
        // With 20 entries, i = 11 asks for entry 19, and from i = 12 on there is nothing left to
        // ask for.
        if (i + kAhead < count) {
            const Turning& next = turning_[i + kAhead];
            __builtin_prefetch(next.rotate);
            __builtin_prefetch(reinterpret_cast<const char*>(next.rotate) + 64);
            for (int line = 0; line < 3; ++line) __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + 64 * line);
        }
        Rotate& rotate = *turning_[i].rotate;
        const eng::GameObject& object = rotate.gameObject();
        if (parent && (parent == &object || parent->isDescendantOf(object))) parent = nullptr;
        rotate.turn(degrees, parent, toParent);
    }
}
