/*
 * Converts a ghost track to bytes and back, and works out the placement between two samples.
 * formatGhost() and parseGhost() walk the same fields in the same order, so a change to one needs
 * the same change in the other and a new kFormatVersion. readGhost() limits the file size before
 * handing the bytes to parseGhost(), which rejects bad content with a GhostError that names the
 * file. at() relies on samples being in clock order, which parseGhost() checks.
 */
#include "play/GhostTrack.hpp"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view kMagic = "SKYGHOST";
// Eight 4-byte floats (clock, three of position, four of rotation), then one byte of flags and one
// of wing opening: 34 bytes. It must match what formatGhost() writes per sample, because
// parseGhost() checks the file's length with it.
constexpr std::size_t kSampleBytes = 4 * 8 + 2;
constexpr std::size_t kMostHashBytes = 64;
constexpr float kFarthest = 1e6f; // metres from the origin: anything beyond is not a ride
// The fixed fields take 24 bytes (8 of magic, four 2-byte numbers, finish time and count), so the
// 64 leaves room to spare. The whole comes to 3,672,128 bytes.
constexpr std::uintmax_t kMostFileBytes = 64 + kMostHashBytes + kSampleBytes * GhostTrack::kMostSamples;

// Little-endian whatever the machine, so a ghost file travels.
void put(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 0x0102 in two bytes becomes 02, 01. Bits above the given width are
    // dropped, so a 2-byte field holds 0 to 65535.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}
void putFloat(std::string& out, float value) { put(out, std::bit_cast<std::uint32_t>(value), 4); }

// A cursor over bytes it does not own: both the bytes and the name must outlive it. Each read
// checks the length before moving at_, so at_ never passes the end and the unsigned subtraction in
// left() cannot wrap.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    [[noreturn]] void fail(const std::string& why) const { throw GhostError(name_ + ": " + why); }
    std::uint32_t take(int bytes, const char* what) {
        if (bytes_.size() - at_ < static_cast<std::size_t>(bytes))
            fail(std::string("truncated: the file ends inside ") + what);
        std::uint32_t value = 0;
        // Without the cast to unsigned char, a byte such as 0xff could be negative and fill all
        // the higher bits of the value.
        for (int i = 0; i < bytes; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += static_cast<std::size_t>(bytes);
        return value;
    }
    float takeFloat(const char* what) {
        const float value = std::bit_cast<float>(take(4, what));
        // NaN has to be stopped here, because it compares false with everything and would slip
        // through the order check on the sample times.
        if (!std::isfinite(value)) fail(std::string("not a number in ") + what);
        return value;
    }
    std::string_view takeBytes(std::size_t count, const char* what) {
        if (bytes_.size() - at_ < count) fail(std::string("truncated: the file ends inside ") + what);
        const std::string_view out = bytes_.substr(at_, count);
        at_ += count;
        return out;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    const std::string& name_;
    std::size_t at_ = 0;
};

} // namespace

GhostSample GhostTrack::at(float seconds) const {
    if (samples.empty()) return {};
    // Outside the track the nearest end sample is returned unchanged, with its own time. Past
    // these two lines the time lies strictly inside the track, so the search below finds neither
    // the first sample nor the end, and both neighbours exist.
    if (seconds <= samples.front().seconds) return samples.front();
    if (seconds >= samples.back().seconds) return samples.back();
    const auto after = std::upper_bound(samples.begin(), samples.end(), seconds,
                                        [](float s, const GhostSample& sample) { return s < sample.seconds; });
    const GhostSample& b = *after;
    const GhostSample& a = *std::prev(after);
    const float span = b.seconds - a.seconds;
    // With samples at 1.0 and 1.2, a time of 1.05 gives t = 0.25: the flight flags come from the
    // earlier sample, and openings of 0.2 and 0.6 blend to 0.3.
    const float t = span > 0.f ? (seconds - a.seconds) / span : 1.f;
    GhostSample out = t < 0.5f ? a : b; // flight state switches, it does not blend
    out.seconds = seconds;
    out.position = glm::mix(a.position, b.position, t);
    out.rotation = glm::slerp(a.rotation, b.rotation, t);
    out.wingOpening = a.wingOpening + (b.wingOpening - a.wingOpening) * t;
    return out;
}

std::string formatGhost(const GhostTrack& track) {
    std::string out(kMagic);
    put(out, GhostTrack::kFormatVersion, 2);
    put(out, static_cast<std::uint32_t>(track.level), 2);
    put(out, static_cast<std::uint32_t>(track.vehicle), 2);
    // Cut to the length parseGhost() accepts, as a longer hash would make the file unreadable.
    const std::string_view hash = std::string_view(track.contentHash).substr(0, kMostHashBytes);
    put(out, static_cast<std::uint32_t>(hash.size()), 2);
    out += hash;
    putFloat(out, track.finishSeconds);
    put(out, static_cast<std::uint32_t>(track.samples.size()), 4);
    out.reserve(out.size() + track.samples.size() * kSampleBytes);
    for (const GhostSample& s : track.samples) {
        putFloat(out, s.seconds);
        for (int i = 0; i < 3; ++i) putFloat(out, s.position[i]);
        // Written by component name, w first, so the file does not depend on how the quaternion is
        // laid out in memory.
        putFloat(out, s.rotation.w);
        putFloat(out, s.rotation.x);
        putFloat(out, s.rotation.y);
        putFloat(out, s.rotation.z);
        // Bit 0 is flying and bit 1 is wings shown: wings still out after landing give 2, flying
        // with wings gives 3.
        put(out, (s.flying ? 1u : 0u) | (s.wingsShown ? 2u : 0u), 1);
        // The opening is stored in 255 steps: 0.5 becomes 128 and reads back as about 0.502.
        // Clamping first keeps it from wrapping in its byte.
        put(out, static_cast<std::uint32_t>(std::lround(std::clamp(s.wingOpening, 0.f, 1.f) * 255.f)), 1);
    }
    return out;
}

GhostTrack parseGhost(std::string_view bytes, const std::string& name) {
    Reader in(bytes, name);
    if (bytes.empty()) in.fail("empty, no ghost in it");
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        // A file that breaks off within the magic, such as "SKYG", is reported as cut short rather
        // than as some other kind of file.
        if (bytes.size() < kMagic.size() && kMagic.substr(0, bytes.size()) == bytes) in.fail("truncated: the file ends inside its header");
        in.fail("not a ghost file");
    }
    in.takeBytes(kMagic.size(), "its header");
    const std::uint32_t version = in.take(2, "its header");
    // Checked before any further field, since the layout of the rest depends on the version.
    if (version != GhostTrack::kFormatVersion)
        in.fail("ghost format " + std::to_string(version) + ", this game reads format " + std::to_string(GhostTrack::kFormatVersion));
    GhostTrack track;
    track.level = static_cast<int>(in.take(2, "its header"));
    if (track.level < 1) in.fail("level 0 is no career level");
    track.vehicle = static_cast<int>(in.take(2, "its header"));
    const std::uint32_t hashSize = in.take(2, "its header");
    if (hashSize > kMostHashBytes) in.fail("a content hash of " + std::to_string(hashSize) + " bytes, at most " + std::to_string(kMostHashBytes));
    track.contentHash = std::string(in.takeBytes(hashSize, "its content hash"));
    // An empty hash passes this test; loadGhost() then refuses the ghost if the running content
    // has a hash.
    if (!std::all_of(track.contentHash.begin(), track.contentHash.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        in.fail("the content hash is not hexadecimal");
    track.finishSeconds = in.takeFloat("its header");
    if (track.finishSeconds < 0.f) in.fail("a negative finish time");
    const std::uint32_t count = in.take(4, "its header");
    if (count == 0) in.fail("a track without samples");
    // The limit comes before the multiplications and the resize below, so a damaged count can
    // neither overflow the size nor ask for a huge allocation.
    if (count > GhostTrack::kMostSamples)
        in.fail(std::to_string(count) + " samples, more than an hour of riding (" + std::to_string(GhostTrack::kMostSamples) + ")");
    // The length must fit exactly. With 10 samples announced and 100 bytes left, the message
    // reports 2 there; surplus bytes are refused just below.
    if (in.left() < std::size_t(count) * kSampleBytes)
        in.fail("truncated: " + std::to_string(count) + " samples announced, " + std::to_string(in.left() / kSampleBytes) + " there");
    if (in.left() > std::size_t(count) * kSampleBytes)
        in.fail(std::to_string(in.left() - std::size_t(count) * kSampleBytes) + " bytes after the last sample");
    track.samples.resize(count);
    // Starting from 0 also refuses a negative first time. Equal times are allowed, as only a step
    // back fails.
    float previous = 0.f;
    for (std::uint32_t i = 0; i < count; ++i) {
        GhostSample& s = track.samples[i];
        s.seconds = in.takeFloat("a sample");
        if (s.seconds < previous) in.fail("sample " + std::to_string(i + 1) + " goes back in time");
        previous = s.seconds;
        for (int k = 0; k < 3; ++k) s.position[k] = in.takeFloat("a sample");
        if (glm::length(s.position) > kFarthest) in.fail("sample " + std::to_string(i + 1) + " lies outside the world");
        s.rotation.w = in.takeFloat("a sample");
        s.rotation.x = in.takeFloat("a sample");
        s.rotation.y = in.takeFloat("a sample");
        s.rotation.z = in.takeFloat("a sample");
        const float length = glm::length(s.rotation);
        // Refuses an all-zero quaternion, which has no direction to turn to, while tolerating some
        // drift from unit length. The value is kept as read, not normalised.
        if (!(length > 0.5f && length < 2.f)) in.fail("sample " + std::to_string(i + 1) + " has no rotation");
        const std::uint32_t flags = in.take(1, "a sample");
        if (flags > 3) in.fail("sample " + std::to_string(i + 1) + " has unknown flight flags");
        s.flying = (flags & 1u) != 0;
        s.wingsShown = (flags & 2u) != 0;
        s.wingOpening = static_cast<float>(in.take(1, "a sample")) / 255.f;
    }
    return track;
}

GhostTrack readGhost(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw GhostError(name + ": cannot be read: " + ec.message());
    // Tested on the size alone, so an oversized file is never loaded into memory.
    if (size > kMostFileBytes) throw GhostError(name + ": " + std::to_string(size) + " bytes, more than a ghost holds");
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw GhostError(name + ": cannot be read");
    return parseGhost(bytes, name);
}

// The autopilot's ghost has a name of its own, so it and the player's best ride of a level can
// exist side by side.
std::filesystem::path ghostFile(const std::filesystem::path& dataDir, int level, bool autopilot) {
    return dataDir / "ghosts" / ("level" + std::to_string(level) + (autopilot ? "-autopilot" : "") + ".skyghost");
}
