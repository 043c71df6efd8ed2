/*
 * Runs one set of checks against two connectivity components, each placed in a headless scene
 * whose ping service is a fake. A test starts a check, finishes the fake's ping by hand or leaves
 * it open, and advances frames so that the component can notice. The callback's arguments end up
 * in a list that the test then inspects. The fake is installed before the scene loads, so the
 * components' pings land in it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/platform/ping.hpp"
#include "services/CheckInternetConnectivity_Tal.hpp"
#include "services/CheckInternetPing_VK.hpp"

using nlohmann::json;

namespace {

// Pings that the test answers itself.
class FakePings : public eng::PingService {
public:
    // The handle is shared with the caller, so finishing the stored ping is what the component
    // sees.
    std::shared_ptr<eng::Ping> send(const std::string& ip) override {
        sent.push_back(std::make_shared<eng::Ping>(ip));
        return sent.back();
    }
    std::vector<std::shared_ptr<eng::Ping>> sent;
};

// Holds values copied during the callback, so later changes to the ping cannot alter a recorded
// answer.
struct Answer {
    bool usable;
    std::string ip;
    bool finished;
    int time;
};

template <class Check> class ConnectivityCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<FakePings>();
        world.engine().setService<eng::PingService>(fake);
        world.loadScene("Level", json::array({{{"name", "Net"}, {"components", json::array({{{"type", typeName()}}})}}}));
        world.frames(1);
    }
    // The scene names components by string. Any type but the first gets the second name, so a
    // third type in the suite needs a branch of its own.
    static const char* typeName() {
        return std::is_same_v<Check, CheckInternetPing_VK> ? "CheckInternetPing_VK" : "CheckInternetConnectivity_Tal";
    }
    Check& check() { return world.component<Check>("/Net"); }
    typename Check::Action record() {
        return [this](bool usable, const eng::Ping& p) { answers.push_back({usable, p.ip(), p.isDone(), p.time()}); };
    }

    test::HeadlessWorld world;
    std::shared_ptr<FakePings> fake;
    std::vector<Answer> answers;
};

using CheckTypes = ::testing::Types<CheckInternetPing_VK, CheckInternetConnectivity_Tal>;
TYPED_TEST_SUITE(ConnectivityCheckTest, CheckTypes);

TYPED_TEST(ConnectivityCheckTest, AQuickAnswerIsUsableASlowOneIsNot) {
    struct Case {
        int ms;
        bool usable;
    };
    // 119 and 120 pin the limit: an answer is usable only below 120 ms. The cases share one
    // component, so each also relies on the one before having cleared `busy`.
    for (const Case c : {Case{3, true}, Case{119, true}, Case{120, false}, Case{900, false}}) {
        SCOPED_TRACE(c.ms);
        this->answers.clear();
        this->check().CheckInternetConnection(this->record());
        this->world.frames(2);
        this->fake->sent.back()->finish(c.ms);
        this->world.frames(2);
        ASSERT_EQ(this->answers.size(), 1u);
        EXPECT_EQ(this->answers[0].usable, c.usable);
        EXPECT_EQ(this->answers[0].ip, "8.8.8.8");
        EXPECT_EQ(this->answers[0].time, c.ms);
        EXPECT_FALSE(this->check().busy);
        EXPECT_EQ(this->check().tempTime, 0.f);
    }
}

TYPED_TEST(ConnectivityCheckTest, NoAnswerGivesUpAfterTheTimeOutOfGameTime) {
    this->check().CheckPing("127.0.0.1", this->record());
    // Nothing may arrive in the first 58 frames and one answer must have arrived by frame 62,
    // which brackets the time-out.
    this->world.frames(58);
    EXPECT_TRUE(this->answers.empty());
    this->world.frames(4);
    ASSERT_EQ(this->answers.size(), 1u);
    EXPECT_FALSE(this->answers[0].usable);
    EXPECT_FALSE(this->answers[0].finished);
    EXPECT_EQ(this->answers[0].ip, "127.0.0.1");
}

TYPED_TEST(ConnectivityCheckTest, ASecondCheckWhileBusyIsDroppedWithoutACallback) {
    this->check().CheckInternetConnection(this->record());
    this->check().CheckInternetConnection(this->record());
    // The dropped check sends no ping, and the single answer below shows that its callback was not
    // queued either.
    EXPECT_EQ(this->fake->sent.size(), 1u);
    this->fake->sent[0]->finish(10);
    this->world.frames(2);
    EXPECT_EQ(this->answers.size(), 1u);
    this->check().CheckInternetConnection(this->record());
    EXPECT_EQ(this->fake->sent.size(), 2u) << "free again once answered";
}

TYPED_TEST(ConnectivityCheckTest, TimeScaleZeroHoldsTheTimeOutUntilThePingAnswers) {
    this->world.engine().time().setTimeScale(0.f);
    this->check().CheckInternetConnection(this->record());
    // Far more frames than the 62 that suffice for a time-out at normal time scale. The answer to
    // the ping is still noticed, within one frame.
    this->world.frames(300);
    EXPECT_TRUE(this->answers.empty());
    EXPECT_TRUE(this->check().busy);
    this->fake->sent[0]->finish(40);
    this->world.frames(1);
    ASSERT_EQ(this->answers.size(), 1u);
    EXPECT_TRUE(this->answers[0].usable);
}

// A and B hold the same class, and B must not take over the instance from A. C shows that the
// other class keeps a separate one.
TEST(ConnectivityCheck, EachClassKeepsItsOwnFirstInstance) {
    test::HeadlessWorld world;
    world.loadScene("Level", json::array({
                                 {{"name", "A"}, {"components", json::array({{{"type", "CheckInternetPing_VK"}}})}},
                                 {{"name", "B"}, {"components", json::array({{{"type", "CheckInternetPing_VK"}}})}},
                                 {{"name", "C"}, {"components", json::array({{{"type", "CheckInternetConnectivity_Tal"}}})}},
                             }));
    world.frames(1);
    EXPECT_EQ(CheckInternetPing_VK::_instance.get(), &world.component<CheckInternetPing_VK>("/A"));
    EXPECT_EQ(CheckInternetConnectivity_Tal::_instance.get(), &world.component<CheckInternetConnectivity_Tal>("/C"));
}

} // namespace
