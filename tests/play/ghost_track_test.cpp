// The ghost file: a track reads back as written, the ghost rides between its samples, and a file
// that is not a whole ghost of this format is refused with one line naming it and the fault.
#include "play/GhostTrack.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Builds 31 samples whose values follow from their index: sample 10 lies at (0, 5, 20) and is
// turned 30 degrees about the y axis. Wings show from sample 18 and flight begins at 20, so the
// track holds samples with neither flag, with wings alone and with both.
GhostTrack sampleTrack() {
    GhostTrack track;
    track.level = 3;
    track.vehicle = 7;
    track.contentHash = "00ff12ab";
    track.finishSeconds = 1.f;
    for (int i = 0; i <= 30; ++i) {
        GhostSample s;
        s.seconds = static_cast<float>(i) * GhostTrack::kSampleSeconds;
        s.position = {0.f, 0.5f * static_cast<float>(i), 2.f * static_cast<float>(i)};
        s.rotation = glm::angleAxis(glm::radians(3.f * static_cast<float>(i)), eng::Vec3(0.f, 1.f, 0.f));
        s.flying = i >= 20;
        s.wingsShown = i >= 18;
        s.wingOpening = static_cast<float>(i % 10) / 9.f;
        track.samples.push_back(s);
    }
    return track;
}

TEST(GhostTrackTest, WhatIsWrittenReadsBackTheSame) {
    const GhostTrack track = sampleTrack();
    const std::string bytes = formatGhost(track);
    // A fixed head of 8 + 8 bytes, the hash, 8 more bytes and 34 per sample: with 8 hash
    // characters and 31 samples that is 32 + 1054 = 1086 bytes.
    EXPECT_EQ(bytes.size(), 8u + 8u + track.contentHash.size() + 8u + 34u * track.samples.size());
    const GhostTrack read = parseGhost(bytes, "g.skyghost");
    EXPECT_EQ(read.level, 3);
    EXPECT_EQ(read.vehicle, 7);
    EXPECT_EQ(read.contentHash, track.contentHash);
    EXPECT_EQ(read.finishSeconds, 1.f);
    ASSERT_EQ(read.samples.size(), track.samples.size());
    for (std::size_t i = 0; i < track.samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.samples[i].seconds, track.samples[i].seconds);
        EXPECT_EQ(read.samples[i].position, track.samples[i].position);
        // For unit quaternions the dot product is 1 only when both are the same, so this also
        // fails if the sign of all four parts is flipped.
        EXPECT_NEAR(glm::dot(read.samples[i].rotation, track.samples[i].rotation), 1.f, 1e-6f);
        EXPECT_EQ(read.samples[i].flying, track.samples[i].flying);
        EXPECT_EQ(read.samples[i].wingsShown, track.samples[i].wingsShown);
        // The opening is stored in steps of 1/255, so reading it back may be off by half a step.
        EXPECT_NEAR(read.samples[i].wingOpening, track.samples[i].wingOpening, 0.5f / 255.f);
    }
    // Writing the track that was read must give the same bytes, so the rounding of the stored
    // values does not drift over repeated saves.
    EXPECT_EQ(formatGhost(read), bytes);
}

TEST(GhostTrackTest, TheGhostRidesBetweenItsSamplesAndWaitsAtBothEnds) {
    const GhostTrack track = sampleTrack();
    const float step = GhostTrack::kSampleSeconds;
    // A quarter of the way from sample 4 to sample 5: z goes from 8 to 10 and gives 8.5, y from 2
    // to 2.5 gives 2.125, and the turn from 12 to 15 degrees gives 12.75.
    const GhostSample between = track.at(4.25f * step);
    EXPECT_NEAR(between.position.z, 8.5f, 1e-4f);
    EXPECT_NEAR(between.position.y, 2.125f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(between.rotation)), 12.75f, 1e-2f);
    EXPECT_EQ(track.at(-1.f).position, track.samples.front().position) << "before the start it waits at the start";
    EXPECT_EQ(track.at(99.f).position, track.samples.back().position);
    // Flags cannot be blended: 19.4 is nearer to sample 19, which still rides, and 19.6 is nearer
    // to sample 20, the first that flies.
    EXPECT_FALSE(track.at(19.4f * step).flying) << "a flight state switches at the nearer sample";
    EXPECT_TRUE(track.at(19.6f * step).flying);
}

TEST(GhostTrackTest, FilesThatAreNoWholeGhostOfThisFormatAreRefusedWithTheReason) {
    const std::string good = formatGhost(sampleTrack());
    // The version sits at byte 8 and the level at byte 10. The hash starts at 16 and ends at 24,
    // and the cases below write over these places by offset, so a change of the layout has to be
    // followed here.
    const std::size_t hashEnd = 16 + 8; // magic, version, level, vehicle, hash size, then the hash
    // Overwrites bytes in place and leaves the length alone, so a patched file fails for its
    // changed value and not for its size.
    const auto patched = [&good](std::size_t at, std::string_view bytes) {
        std::string out = good;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    const auto floatBytes = [](float value) {
        std::string out(4, '\0');
        std::memcpy(out.data(), &value, 4);
        return out;
    };
    // The sample count takes the last four of the eight bytes after the hash, so the first sample
    // starts at byte 32. Within a sample the time is at 0, the position at 4, the rotation at 16
    // and the flags at 32.
    const std::size_t firstSample = hashEnd + 8;
    // Binary patches give their length explicitly, since a zero byte would end a plain literal.
    // Cutting 10 bytes leaves 1044 of 1054 sample bytes, which is 30 whole samples. The file with
    // a count of zero is also cut at the first sample, so that no bytes are left over to be
    // reported instead. Messages number samples from 1, so the time patched 34 bytes after the
    // first sample's belongs to sample 2.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty", "", "empty, no ghost in it"},
        {"a replay", "skyshift replay 1\n", "not a ghost file"},
        {"cut in the header", good.substr(0, 5), "truncated: the file ends inside its header"},
        {"cut in the samples", good.substr(0, good.size() - 10), "truncated: 31 samples announced, 30 there"},
        {"bytes after the end", good + "x", "1 bytes after the last sample"},
        {"another format", patched(8, std::string("\x02\x00", 2)), "ghost format 2, this game reads format 1"},
        {"level 0", patched(10, std::string("\x00\x00", 2)), "level 0 is no career level"},
        {"a hash that is no hash", patched(16, "zz"), "the content hash is not hexadecimal"},
        {"no samples", patched(hashEnd + 4, std::string(4, '\0')).substr(0, firstSample), "a track without samples"},
        {"too many samples", patched(hashEnd + 4, std::string("\xff\xff\xff\xff", 4)), "more than an hour of riding"},
        {"time not a number", patched(firstSample, floatBytes(NAN)), "not a number in a sample"},
        {"back in time", patched(firstSample + 34, floatBytes(-1.f)), "sample 2 goes back in time"},
        {"far away", patched(firstSample + 4, floatBytes(3e7f)), "sample 1 lies outside the world"},
        {"no rotation", patched(firstSample + 16, std::string(16, '\0')), "sample 1 has no rotation"},
        {"unknown flags", patched(firstSample + 32, "\x09"), "sample 1 has unknown flight flags"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseGhost(c.bytes, "ghosts/level3.skyghost");
            // Reached only when parseGhost returns. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const GhostError& e) {
            const std::string line = e.what();
            // rfind with position 0 looks only at the start of the line, so the path must be its
            // prefix and not merely appear in it.
            EXPECT_EQ(line.rfind("ghosts/level3.skyghost: ", 0), 0u) << line;
            EXPECT_NE(line.find(c.why), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

} // namespace
