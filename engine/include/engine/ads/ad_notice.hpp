#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ads {

enum class AdKind { Banner, Interstitial, Rewarded };
std::string_view toString(AdKind kind); // "banner", "interstitial", "rewarded"

struct AdError {
    int code = 0;
    std::string message;
    std::string toString() const; // "Code: 3, Message: No fill."
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// What a notification of the network says, and about which ad.
struct AdNotice {
    std::uint64_t adId = 0;
    AdKind kind = AdKind::Banner;
    std::string unitId;
    std::optional<AdError> error;  // failed to load or to show
    std::optional<Reward> reward;  // earned reward
};

// A notification an ad sends to every handler connected to it. Handlers are called on the
// network's own thread, never on the thread that connected them: whatever they do to the
// game has to be handed to the main thread.
class AdEvent {
public:
    using Handler = std::function<void(const AdNotice&)>;
    AdEvent& operator+=(Handler handler);
    void emit(const AdNotice& notice) const;
    std::size_t handlerCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace eng::ads
