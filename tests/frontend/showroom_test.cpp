// The showroom of the menu scene, pressed as a player would: browsing, lock and play states,
// unlocking with coins and the notices, swiping across it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "frontend/DogSelectionManager.hpp"
#include "frontend/MainMenuManager.hpp"
#include "menu_world.hpp"

namespace {

const std::string kNext = "/ShowroomCanvas/Next";
const std::string kBack = "/ShowroomCanvas/Back";
const std::string kPlay = "/ShowroomCanvas/Play";
const std::string kLock = "/ShowroomCanvas/Lock";

// The panel number is the vehicle number without an offset: 3 gives
// "/ShowroomCanvas/Panels/Panel3/LockOverlay/Unlock".
std::string unlockButton(int vehicle) {
    return "/ShowroomCanvas/Panels/Panel" + std::to_string(vehicle) + "/LockOverlay/Unlock";
}

// GoogleTest builds a new fixture for each test, so no coins, ownership or selection pass from one
// to the next. Whatever a test stores as a starting state has to be stored before enter(), which
// loads the scene. The helpers return void because fatal assertions need that.
class ShowroomTest : public ::testing::Test {
protected:
    void enter() {
        menu.open();
        ASSERT_TRUE(menu.click("/MenuCanvas/Play"));
        ASSERT_TRUE(menu.click("/MenuCanvas/Modes/Career"));
    }
    // Counts presses of Next and not a target, so it lands on the given vehicle only when called
    // at vehicle 0, as right after enter().
    void browseTo(int vehicle) {
        for (int i = 0; i < vehicle; ++i) ASSERT_TRUE(menu.click(kNext));
    }
    DogSelectionManager& selection() { return menu.world.component<DogSelectionManager>("/Selection"); }
    // Each shown vehicle adds one. A result of 1 next to a check on a named vehicle proves that
    // the vehicle browsed away from was hidden.
    int shownVehicles() {
        int count = 0;
        for (int i = 0; i < 10; ++i) count += menu.shown("/Showroom/Turntable/Bike" + std::to_string(i));
        return count;
    }

    test::MenuWorld menu;
};

} // namespace

TEST_F(ShowroomTest, FreshInstallShowsVehicleZeroOwnedAndEveryOtherLocked) {
    enter();
    EXPECT_TRUE(menu.shown("/ShowroomCanvas"));
    EXPECT_FALSE(menu.shown("/MenuCanvas"));
    EXPECT_TRUE(menu.shown(kPlay));
    EXPECT_FALSE(menu.shown(kLock));
    EXPECT_FALSE(menu.shown(kBack));
    // Starts at 1 because the first press in the loop already moves on from vehicle 0; v then
    // keeps step with the presses.
    for (int v = 1; v < 10; ++v) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(menu.click(kNext));
        EXPECT_TRUE(menu.shown(kLock));
        EXPECT_FALSE(menu.shown(kPlay));
        EXPECT_TRUE(menu.shown(unlockButton(v)));
        EXPECT_TRUE(menu.shown("/Showroom/Turntable/Bike" + std::to_string(v)));
        EXPECT_EQ(shownVehicles(), 1);
        EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), v); // stored although locked
    }
}

TEST_F(ShowroomTest, BrowsingStopsAtNineWithNextHiddenAndAtZeroWithBackHidden) {
    enter();
    // Nine presses lead from vehicle 0 to vehicle 9, the last of the ten.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(menu.click(kNext));
    EXPECT_EQ(selection().selectedDogValue, 9);
    EXPECT_FALSE(menu.shown(kNext));
    EXPECT_TRUE(menu.shown(kBack));
    // The engine ignores a press on the hidden button; the operation itself stops at 9 as well.
    EXPECT_FALSE(menu.click(kNext));
    // Called directly to get past the hidden button, so the limit inside the operation is tested
    // apart from the one in the interface.
    selection().OnNextPressed();
    EXPECT_EQ(selection().selectedDogValue, 9);
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 9);

    for (int i = 0; i < 9; ++i) ASSERT_TRUE(menu.click(kBack));
    EXPECT_EQ(selection().selectedDogValue, 0);
    EXPECT_FALSE(menu.shown(kBack));
    EXPECT_TRUE(menu.shown(kNext));
    // The same direct call at the lower end: the selection must stay at 0 and not become -1.
    selection().OnBackPressed();
    EXPECT_EQ(selection().selectedDogValue, 0);
    EXPECT_TRUE(menu.logged("Called1"));
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 0);
}

TEST_F(ShowroomTest, ReenteringTheShowroomStartsAgainAtVehicleZero) {
    enter();
    // Moves away from 0 first, otherwise the reset checked below could not be told from a
    // selection that was never changed.
    browseTo(3);
    ASSERT_TRUE(menu.click("/ShowroomCanvas/Home"));
    EXPECT_TRUE(menu.shown("/MenuCanvas"));
    ASSERT_TRUE(menu.click("/MenuCanvas/Play"));
    // Comes back through the other mode button, which shows that the reset does not depend on
    // entering through Career.
    ASSERT_TRUE(menu.click("/MenuCanvas/Modes/FreeRide"));
    EXPECT_EQ(selection().selectedDogValue, 0);
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 0);
    EXPECT_TRUE(menu.shown("/Showroom/Turntable/Bike0"));
    EXPECT_EQ(shownVehicles(), 1);
}

// One purchase attempt: the vehicle to buy, the coins held before it and what must be left after
// it. With unlocks false the balance has to stay as it was.
struct UnlockCase {
    const char* name;
    int vehicle;
    int balance;
    bool unlocks;
    int balanceAfter;
    std::vector<int> ownedAfter; // vehicles that then show as owned
};

// Joins the showroom fixture with the parameter interface, so each case gets its own world as well
// as its row.
class UnlockTest : public ShowroomTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, PaysThePriceOnceAndOwnsEveryVehicleOfTheFlag) {
    const UnlockCase& c = GetParam();
    PrefsManager::SetCoinsValue(c.balance);
    enter();
    browseTo(c.vehicle);
    ASSERT_TRUE(menu.click(unlockButton(c.vehicle)));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), c.balanceAfter);
    // The stored balance and the number on screen are checked separately, since a purchase has to
    // update both.
    EXPECT_EQ(menu.text("/ShowroomCanvas/Coins/Value"), std::to_string(c.balanceAfter));
    // Exactly one of the two notices may show, and the play and lock buttons have to agree with
    // it.
    EXPECT_EQ(menu.shown("/ShowroomCanvas/Success"), c.unlocks);
    EXPECT_EQ(menu.shown("/ShowroomCanvas/NotCash"), !c.unlocks);
    EXPECT_EQ(menu.shown(kPlay), c.unlocks);
    EXPECT_EQ(menu.shown(kLock), !c.unlocks);
    // The key looked up belongs to vehicle 3, the vehicle of the one refused case. A refused case
    // for another vehicle would need its own key here.
    if (c.unlocks) EXPECT_EQ(menu.text("/ShowroomCanvas/Success/Text"), "      You have successfully Unlock Car.");
    else EXPECT_FALSE(menu.world.engine().prefs().hasKey(PrefsManager::playerThree)) << "nothing is stored";

    // Browses from wherever the selection stands, in either direction: {4, 5} needs a press of
    // Next after the purchase, {5, 4} a press of Back.
    for (int v : c.ownedAfter) {
        SCOPED_TRACE(v);
        while (selection().selectedDogValue < v) ASSERT_TRUE(menu.click(kNext));
        while (selection().selectedDogValue > v) ASSERT_TRUE(menu.click(kBack));
        EXPECT_TRUE(menu.shown(kPlay));
        EXPECT_FALSE(menu.shown(unlockButton(v))) << "an owned vehicle offers no unlock button";
    }
}

// The prices follow from the balances: 1000 - 1000 leaves 0 for vehicle 2, 3000 - 2500 leaves 500
// for vehicle 4, and 2500 - 2500 leaves 0 for vehicle 5. Vehicles 4 and 5 are owned together,
// whichever is bought. The last case holds 1499 coins, one below the price of vehicle 3, and must
// keep them all.
INSTANTIATE_TEST_SUITE_P(Showroom, UnlockTest,
                         ::testing::Values(UnlockCase{"BalanceEqualToThePrice", 2, 1000, true, 0, {2}},
                                           UnlockCase{"VehicleFourOwnsFive", 4, 3000, true, 500, {4, 5}},
                                           UnlockCase{"VehicleFiveOwnsFour", 5, 2500, true, 0, {5, 4}},
                                           UnlockCase{"OneCoinTooFew", 3, 1499, false, 1499, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowroomTest, TheTooFewCoinsNoticeHidesAfterThreeSecondsOfGameTime) {
    PrefsManager::SetCoinsValue(10);
    enter();
    browseTo(1);
    ASSERT_TRUE(menu.click(unlockButton(1)));
    EXPECT_EQ(PrefsManager::GetPlayerOneState(), 0);
    // The two waits enclose the limit: the notice is still up after 2.8 seconds and gone after
    // 3.1.
    menu.world.seconds(2.8);
    EXPECT_TRUE(menu.shown("/ShowroomCanvas/NotCash"));
    menu.world.seconds(0.3);
    EXPECT_FALSE(menu.shown("/ShowroomCanvas/NotCash"));
}

TEST_F(ShowroomTest, AVehicleOwnedBeforeTheMenuOpensOffersNoUnlockButton) {
    PrefsManager::SetPlayerTwoState(1);
    PrefsManager::SetCoinsValue(5000);
    enter();
    browseTo(2);
    EXPECT_TRUE(menu.shown(kPlay));
    EXPECT_FALSE(menu.shown(kLock));
    // The press has to be refused, and the unchanged 5000 coins below show that an owned vehicle
    // is not paid for again.
    EXPECT_FALSE(menu.click(unlockButton(2)));
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 5000);
}

TEST_F(ShowroomTest, VideoRewardPaysFiveHundredWithItsNotice) {
    PrefsManager::SetCoinsValue(7);
    enter();
    // Calls the reward directly, with no button press: 7 + 500 gives 507. The notice uses the same
    // Success panel as a purchase, so its text is checked too.
    selection().GiveVideoReward();
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 507);
    EXPECT_EQ(menu.text("/ShowroomCanvas/Coins/Value"), "507");
    EXPECT_EQ(menu.text("/ShowroomCanvas/Success/Text"), "    You are rewarded 500 coins.");
    menu.world.seconds(3.1);
    EXPECT_FALSE(menu.shown("/ShowroomCanvas/Success"));
}

TEST_F(ShowroomTest, TheMenuSceneRunsAtTimeScaleOneSoItsNoticesHideOnTime) {
    // The menu sets 0 when it starts, the showroom 1 after it: the scene is left running.
    menu.open();
    EXPECT_EQ(menu.world.engine().time().timeScale(), 1.f);
    ASSERT_NE(MainMenuManager::instance, nullptr);
    MainMenuManager::instance->RewardedToUser();
    // Encloses two seconds: shown at 1.9, hidden at 2.1. With the time scale at 0 the notice would
    // never run out.
    menu.world.seconds(1.9);
    EXPECT_TRUE(menu.shown("/MenuCanvas/Rewarded"));
    menu.world.seconds(0.2);
    EXPECT_FALSE(menu.shown("/MenuCanvas/Rewarded"));
}

TEST_F(ShowroomTest, TheVehicleOnDisplayTurnsOnceEveryTwoSecondsAndStandsStillWhenTimeStops) {
    menu.open();
    eng::Transform& bike = menu.world.object("/Showroom/Turntable/Bike0").transform();
    // Folds the angle into 0 to 360, whichever sign the engine reports: -90 becomes 270, and 450
    // becomes 90.
    auto yaw = [&] { return std::fmod(bike.eulerAngles().y + 360.f, 360.f); };
    menu.world.seconds(0.5);
    // Half a second is a quarter of the two-second turn, hence 90 degrees.
    EXPECT_NEAR(yaw(), 90.f, 3.f);
    menu.world.seconds(1.5);
    // After two seconds in all the turn is complete, but the angle may fall on either side of the
    // seam. Taking the shorter way round makes 359 count as 1 degree off.
    EXPECT_NEAR(std::min(yaw(), 360.f - yaw()), 0.f, 3.f);
    menu.world.engine().time().setTimeScale(0.f);
    const float still = yaw();
    menu.world.seconds(1.0);
    EXPECT_FLOAT_EQ(yaw(), still);
}

TEST_F(ShowroomTest, SwipingAcrossTheShowroomBrowsesTheVehiclesAsTheArrowsDo) {
    enter();
    // The pointer works by screen position and not by object path as click() does, so the panel is
    // closed before swiping.
    ASSERT_TRUE(menu.click("/PromoPanel/Close"));
    eng::UiPointer pointer(menu.world.engine());
    const eng::ScreenSpace screen;
    // One whole gesture: down, a move to the midpoint, up. From 900 to 500 the midpoint is 700,
    // while y drifts by only 10, so the movement is clearly sideways. The frame afterwards lets
    // the scene react before anything is checked.
    auto swipe = [&](float fromX, float toX) {
        pointer.down({fromX, 300}, screen);
        pointer.move({(fromX + toX) / 2, 305}, screen);
        pointer.up({toX, 310}, screen);
        menu.world.frames(1);
    };
    swipe(900, 500); // to the left: the next vehicle
    EXPECT_EQ(selection().ActiveDog, 1);
    EXPECT_TRUE(menu.shown("/Showroom/Turntable/Bike1"));
    EXPECT_TRUE(menu.shown(kBack));
    // Only 40 units of travel, against 400 in the swipes that count.
    swipe(900, 860); // too short to be a swipe
    EXPECT_EQ(selection().ActiveDog, 1);
    swipe(400, 800); // to the right: back
    EXPECT_EQ(selection().ActiveDog, 0);
    EXPECT_FALSE(menu.shown(kBack));
    swipe(400, 800); // nothing before the first
    EXPECT_EQ(selection().ActiveDog, 0);
    EXPECT_EQ(shownVehicles(), 1);
}
