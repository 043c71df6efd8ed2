// The promotion panel against a loopback server: first run, cache, refresh, failures.
#include "promo/NativeAdsHandler.hpp"
#include "promo/SelfCrossPromotionHandler.hpp"

#include "engine/ui/ui.hpp"
#include "promo_world.hpp"

#include <gtest/gtest.h>

using test::LoopbackServer;
using test::PromoWorld;
using test::ServedApp;

namespace {

// One flat colour per app lets a single pixel, or a byte comparison of the icon file, tell whose
// picture is shown or stored. Grey and white stand for icons that were in the cache before an
// update.
const test::Rgba kRed{200, 0, 0, 255}, kGreen{0, 200, 0, 255}, kBlue{0, 0, 200, 255}, kGrey{90, 90, 90, 255},
    kWhite{250, 250, 250, 255};
const std::vector<ServedApp> kThreeApps{{"Bike Hill", "com.orvane.hill", kRed},
                                        {"Sky Race", "com.orvane.race", kGreen},
                                        {"Water Jet", "com.orvane.jet", kBlue}};
const char* const kDescriptorFile = "Orvane_SelfCrossPromo.json";

// The number is the app's position in the descriptor's list, not its id, so a newer descriptor
// writes its icons over the same names.
std::string iconFile(int i) { return "SelfCrossPromo_" + std::to_string(i) + ".png"; }
// Comparing whole files works because the expected icon is encoded again here, at 2 x 2 pixels in
// the app's colour.
std::string iconBytes(test::Rgba colour) {
    const auto png = test::pngOf(2, 2, colour);
    return {png.begin(), png.end()};
}
// Reads the first four bytes of the texture as red, green, blue and alpha; one pixel is enough for
// a picture of one colour. The image must have a sprite, so the test in which the icon fails
// compares the sprite pointer instead.
test::Rgba shownColour(const eng::Image& image) {
    const auto& pixels = image.sprite->texture->pixels;
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

// Holds references into the loaded scene, so later changes show through it. After another
// loadPanel() the tests call panelOf() again instead of using an old Panel.
struct Panel {
    SelfCrossPromotionHandler& handler;
    eng::Image& icon;
    eng::Button& play;
    eng::Button& ok;
    eng::GameObject& close;
};
Panel panelOf(PromoWorld& w) {
    auto& world = w.world();
    return {world.component<SelfCrossPromotionHandler>("/Panel"), world.component<eng::Image>("/Panel/Icon"),
            world.component<eng::Button>("/Panel/Play"), world.component<eng::Button>("/Panel/Ok"), world.object("/Panel/Close")};
}
const std::vector<std::string>& opened(PromoWorld& w) { return w.engine().application().openedURLs(); }
std::string storePage(const std::string& id) { return "https://play.google.com/store/apps/details?id=" + id; }

} // namespace

TEST(PromotionPanel, FirstRunWithoutServerWritesNothingAndKeepsTheDesignerLayout) {
    // The download error is logged in both rounds; only the line with the data path depends on the
    // switch.
    for (bool logOn : {true, false}) {
        SCOPED_TRACE(logOn ? "logOn" : "log off");
        PromoWorld w;
        w.loadPanel("SelfCrossPromotionHandler", logOn, test::closedLoopbackUrl("/descriptor.json"));
        ASSERT_TRUE(w.until([&] { return w.linesWith("WWW error") > 0; }));
        // Thirty more frames give a second attempt or a late write time to appear, so that exactly
        // one error line and no files mean something.
        w.world().frames(30);
        const Panel panel = panelOf(w);
        EXPECT_EQ(w.linesWith("SelfCrossPromo: WWW error: "), 1);
        EXPECT_FALSE(w.dataFileExists(kDescriptorFile));
        EXPECT_FALSE(w.dataFileExists(iconFile(0)));
        EXPECT_EQ(panel.icon.sprite->path, "pictures/placeholder.png");
        EXPECT_TRUE(panel.close.activeSelf());
        EXPECT_TRUE(panel.play.listeners.empty());
        EXPECT_EQ(w.linesWith("SelfCrossPromo: data path: " + (w.world().dataDir() / kDescriptorFile).string()), logOn ? 1 : 0);
    }
}

TEST(PromotionPanel, FirstDownloadCachesDescriptorAndIconsAndFillsThePanel) {
    PromoWorld w;
    // The first argument is the descriptor's version, the last one names the folder of the icon
    // addresses: "1" leads to /v1/icon0.png.
    const std::string text = w.serve("1", kThreeApps, "1");
    w.loadPanel();
    const Panel panel = panelOf(w);
    // The listener on Play is the sign that the panel has been filled, so everything about the
    // shown app is checked after it.
    ASSERT_TRUE(w.until([&] { return !panel.play.listeners.empty(); }));
    EXPECT_EQ(w.linesWith("SelfCrossPromo: Descriptor downloaded"), 1);
    EXPECT_EQ(w.linesWith("SelfCrossPromo: First time file load"), 1);
    EXPECT_EQ(w.dataFile(kDescriptorFile), text);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.dataFile(iconFile(i)), iconBytes(kThreeApps[static_cast<std::size_t>(i)].colour)) << i;
        EXPECT_EQ(w.server().requests("/v1/icon" + std::to_string(i) + ".png"), 1) << i;
    }
    // The choice is random, so the expected app is looked up through the index the handler drew
    // instead of being fixed here.
    const auto& shown = kThreeApps[static_cast<std::size_t>(panel.handler.randomNumberofApps)];
    EXPECT_EQ(panel.handler.id, shown.id);
    EXPECT_EQ(shownColour(panel.icon), shown.colour);
    EXPECT_EQ(panel.icon.sprite->pivot, eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel.icon.sprite->pixelsPerUnit, 40.f);
    EXPECT_TRUE(panel.close.activeSelf());
    EXPECT_TRUE(panel.icon.enabled());

    EXPECT_TRUE(panel.ok.listeners.empty()) << "OK puts the card away; the store button opens the page";
    ASSERT_TRUE(panel.play.click());
    EXPECT_EQ(opened(w), std::vector<std::string>{storePage(shown.id)});

    // The menu again in the same run: the cache fills the panel at once, nothing is downloaded.
    w.loadPanel();
    EXPECT_EQ(panelOf(w).play.listeners.size(), 1u);
    w.world().frames(20);
    EXPECT_EQ(w.server().requests("/descriptor.json"), 1);
    // One descriptor and three icons from the first load; the second load adds nothing.
    EXPECT_EQ(w.server().totalRequests(), 4);
}

TEST(PromotionPanel, ADescriptorThatIsNotNewerChangesNothingOnDisk) {
    struct Case {
        const char* name;
        std::string cachedVersion, servedVersion;
    };
    // The served version has to be strictly higher than the cached one to count as new. In the
    // third case the text "2.5" is taken as 0, which does not beat the cached 0; had it been read
    // as 2 or more, the cache would have been replaced.
    const Case cases[] = {
        {"same version", "2", "2"},
        {"lower version", "3", "1"},
        {"fractional text counts as 0", "0", "\"2.5\""},
        {"missing version counts as 0", "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromoWorld w;
        // Two apps are cached and three are served, so an icon file with number 2 would give away
        // an update that should not have happened.
        const std::vector<ServedApp> cachedApps{kThreeApps[0], kThreeApps[1]};
        const std::string cached = w.descriptor(c.cachedVersion, cachedApps, "old");
        w.cache(kDescriptorFile, "SelfCrossPromo_", cached, cachedApps);
        w.serve(c.servedVersion, kThreeApps, "new");
        w.loadPanel();
        ASSERT_TRUE(w.until([&] { return w.linesWith("SelfCrossPromo: Downloaded version is not new.") == 1; }));
        w.world().frames(10);
        EXPECT_EQ(w.dataFile(kDescriptorFile), cached);
        EXPECT_EQ(w.dataFile(iconFile(0)), iconBytes(kRed));
        EXPECT_EQ(w.dataFile(iconFile(1)), iconBytes(kGreen));
        EXPECT_FALSE(w.dataFileExists(iconFile(2)));
        EXPECT_EQ(w.server().totalRequests(), 1); // the descriptor only
        // The single listener comes from the cached descriptor; a refused download does not fill
        // the panel again.
        EXPECT_EQ(panelOf(w).play.listeners.size(), 1u);
    }
}

TEST(PromotionPanel, AHigherVersionWithFewerAppsReplacesTheCacheAndAddsASecondListener) {
    PromoWorld w;
    // The old apps are all grey, which none of the new ones is, so the shown colour tells a cached
    // icon from a downloaded one. Going from five apps to three also leaves icon files 3 and 4 to
    // be removed.
    const std::vector<ServedApp> fiveApps{{"A", "com.a", kGrey}, {"B", "com.b", kGrey}, {"C", "com.c", kGrey},
                                          {"D", "com.d", kGrey}, {"E", "com.e", kGrey}};
    w.cache(kDescriptorFile, "SelfCrossPromo_", w.descriptor("1", fiveApps, "old"), fiveApps);
    const std::string text = w.serve("2", kThreeApps, "2");
    w.loadPanel();
    const Panel panel = panelOf(w);
    ASSERT_EQ(panel.play.listeners.size(), 1u); // filled from the cache in the first frame
    // Kept as a copy, since the update overwrites the handler's id with its own choice.
    const std::string firstChoice = panel.handler.id;
    EXPECT_EQ(shownColour(panel.icon), kGrey);

    // Filling the panel again adds a listener beside the first, so a count of two marks the end of
    // the update.
    ASSERT_TRUE(w.until([&] { return panel.play.listeners.size() == 2; }));
    const std::string secondChoice = panel.handler.id;
    EXPECT_EQ(w.dataFile(kDescriptorFile), text);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.dataFile(iconFile(i)), iconBytes(kThreeApps[static_cast<std::size_t>(i)].colour)) << i;
    EXPECT_FALSE(w.dataFileExists(iconFile(3)));
    EXPECT_FALSE(w.dataFileExists(iconFile(4)));
    EXPECT_EQ(shownColour(panel.icon), kThreeApps[static_cast<std::size_t>(panel.handler.randomNumberofApps)].colour);

    ASSERT_TRUE(panel.play.click());
    // One click runs both listeners in the order they were added: the page chosen from the cache
    // first, then the one from the new descriptor.
    EXPECT_EQ(opened(w), (std::vector<std::string>{storePage(firstChoice), storePage(secondChoice)}));
}

TEST(PromotionPanel, ACorruptCacheFileStopsTheUpdateAndNothingIsDownloaded) {
    PromoWorld w;
    // The text breaks off inside the apps list. Its version 4 is below the served 5, so a readable
    // cache would have led to an update.
    w.cache(kDescriptorFile, "SelfCrossPromo_", "{\"Version\": 4, \"AppsList-Android\": [", {});
    w.serve("5", kThreeApps, "5");
    w.loadPanel();
    w.world().frames(30);
    // Waits until more than 60 frames have passed, so that a request would have had time to reach
    // the server before the count of zero is checked.
    ASSERT_TRUE(w.until([&] { return w.world().engine().time().frameCount() > 60; }));
    const auto& lines = w.log().lines();
    // Gives the end of the log when no line has exactly this message, so both lines are first
    // shown to exist before their order is compared.
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.message == text; });
    };
    ASSERT_NE(at("SelfCrossPromo: Json parse error"), lines.end());
    ASSERT_NE(at("SelfCrossPromo: desciptor is NULL"), lines.end());
    EXPECT_LT(at("SelfCrossPromo: Json parse error"), at("SelfCrossPromo: desciptor is NULL"));
    EXPECT_EQ(w.server().totalRequests(), 0);
    EXPECT_EQ(w.dataFile(kDescriptorFile), "{\"Version\": 4, \"AppsList-Android\": [");
    EXPECT_EQ(panelOf(w).icon.sprite->path, "pictures/placeholder.png");
}

TEST(PromotionPanel, AnIconThatFailsLeavesThePictureOutButTheButtonsWork) {
    PromoWorld w;
    // Only the icon answers with Not Found; the descriptor itself arrives, so the update goes on
    // without a picture.
    w.serve("1", {{"Bike Hill", "com.orvane.hill", kRed, LoopbackServer::Answer::NotFound}}, "1");
    w.loadPanel();
    const Panel panel = panelOf(w);
    ASSERT_TRUE(w.until([&] { return !panel.play.listeners.empty(); }));
    EXPECT_EQ(w.linesWith("SelfCrossPromo: WWW error: "), 1);
    EXPECT_EQ(w.linesWith("SelfCrossPromo: Failded to load image"), 1);
    EXPECT_FALSE(w.dataFileExists(iconFile(0)));
    // The sprite is cleared, so the designer's placeholder does not stay either.
    EXPECT_EQ(panel.icon.sprite, nullptr);
    ASSERT_TRUE(panel.play.click());
    EXPECT_EQ(opened(w), std::vector<std::string>{storePage("com.orvane.hill")});
}

TEST(PromotionPanel, ANonImageIconIsRefusedAndTheOldIconStays) {
    PromoWorld w;
    const std::vector<ServedApp> oldApps{{"Old", "com.orvane.old", kWhite}};
    w.cache(kDescriptorFile, "SelfCrossPromo_", w.descriptor("1", oldApps, "old"), oldApps);
    // The answers are set by hand here because the icon address has to deliver a normal reply
    // whose body is a web page, not a picture.
    const std::string text = w.descriptor("2", {{"New", "com.orvane.new", kRed}}, "2");
    w.server().serve("/descriptor.json", text);
    w.server().serve("/v2/icon0.png", std::string("<html><body>502 Bad Gateway</body></html>"));
    w.loadPanel();
    const Panel panel = panelOf(w);
    ASSERT_TRUE(w.until([&] { return panel.play.listeners.size() == 2; }));
    EXPECT_EQ(w.linesWith("did not send a whole PNG or JPEG image"), 1);
    EXPECT_EQ(w.linesWith("SelfCrossPromo: Failded to load image"), 1);
    // Icon files go by position, so the refused download leaves the old file 0 in place and the
    // new app at position 0 is shown with it.
    EXPECT_EQ(w.dataFile(iconFile(0)), iconBytes(kWhite));
    EXPECT_EQ(w.dataFile(kDescriptorFile), text);
    EXPECT_EQ(panel.handler.id, "com.orvane.new");
    EXPECT_EQ(shownColour(panel.icon), kWhite); // the previous occupant's icon
}

TEST(PromotionPanel, AHostileDescriptorDownloadLeavesTheCacheAsItWas) {
    struct Case {
        const char* name;
        LoopbackServer::Answer answer;
        std::size_t padding; // spaces added to the descriptor
    };
    // The padding is 70 * 1024 = 71680 spaces after the JSON, which do not change its meaning, so
    // size alone decides those two cases. Without a length in the answer, the excess cannot be
    // seen before the body is read.
    const Case cases[] = {
        {"stall", LoopbackServer::Answer::Stall, 0},
        {"dropped mid-body", LoopbackServer::Answer::DropMidBody, 0},
        {"over the size cap", LoopbackServer::Answer::Body, 70 * 1024},
        {"over the size cap without a length", LoopbackServer::Answer::Unsized, 70 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromoWorld w;
        const std::vector<ServedApp> cachedApps{kThreeApps[0]};
        const std::string cached = w.descriptor("1", cachedApps, "old");
        w.cache(kDescriptorFile, "SelfCrossPromo_", cached, cachedApps);
        // Version 2 is above the cached 1, so a descriptor that got through would replace the
        // cache and ask for icons.
        w.server().serve("/descriptor.json", w.descriptor("2", kThreeApps, "2") + std::string(c.padding, ' '), c.answer);
        w.loadPanel();
        ASSERT_TRUE(w.until([&] { return w.linesWith("SelfCrossPromo: WWW error: ") > 0; }));
        w.world().frames(10);
        EXPECT_EQ(w.linesWith("SelfCrossPromo: WWW error: "), 1);
        EXPECT_EQ(w.dataFile(kDescriptorFile), cached);
        EXPECT_EQ(w.dataFile(iconFile(0)), iconBytes(kRed));
        EXPECT_EQ(w.server().requests("/descriptor.json"), 1);
        EXPECT_EQ(w.server().totalRequests(), 1);
        EXPECT_EQ(panelOf(w).play.listeners.size(), 1u);
    }
}

TEST(PromotionPanel, TheChoiceOfThisAppHidesCloseAndPictureYetOpensItsPage) {
    PromoWorld w;
    // With a single app in the list the random choice is certain to be this one.
    w.serve("1", {{"Skyshift", PromoWorld::kOwnId, kRed}}, "1");
    w.loadPanel();
    const Panel panel = panelOf(w);
    ASSERT_TRUE(w.until([&] { return !panel.play.listeners.empty(); }));
    EXPECT_FALSE(panel.close.activeSelf());
    EXPECT_FALSE(panel.icon.enabled());
    ASSERT_EQ(panel.play.listeners.size(), 1u);
    // Calls the listener directly, so the check does not depend on how click() treats the button
    // in this state.
    panel.play.listeners[0]();
    EXPECT_EQ(opened(w), std::vector<std::string>{storePage(PromoWorld::kOwnId)});
}

TEST(PromotionPanel, TheChoiceIsUniformOverTheApps) {
    PromoWorld w;
    const std::vector<ServedApp> apps{{"A", "com.a", kRed}, {"B", "com.b", kGreen}, {"C", "com.c", kBlue}};
    w.cache(kDescriptorFile, "SelfCrossPromo_", w.descriptor("1", apps, "1"), apps);
    // The served version equals the cached one, so no download refills the panel during the loop
    // and the choices counted come from the cache.
    w.serve("1", apps, "1");
    std::vector<int> seen(3, 0);
    for (int fill = 0; fill < 60; ++fill) {
        w.loadPanel();
        ++seen[static_cast<std::size_t>(panelOf(w).handler.randomNumberofApps)];
    }
    // Sixty fills over three apps give about 20 each, with a standard deviation near 3.7. A bound
    // some four deviations lower catches an app that is hardly ever drawn, yet almost never fails
    // by chance.
    for (int count : seen) EXPECT_GT(count, 5);
}
