// The game installed with `cmake --install` into a prefix of its own, run from a working
// folder that is neither the build nor the sources, as a player's menu starts it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "common/headless_world.hpp"
#include "common/private_x_server.hpp"
#include "common/run_binary.hpp"
#include "common/scripted_run.hpp"
#include "common/text_files.hpp"
#include "common/windowed_run.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The shell's own lookup decides: `command -v` exits 0 when it can resolve the name. The name goes
// into the line unquoted, so pass a plain word such as "man".
bool onPath(const std::string& program) { return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0; }

// A shell command run in `folder` with the environment given before it.
test::ProcessResult runIn(const fs::path& folder, const std::string& command) {
    // The captured output goes to a folder apart from `folder`, so it never mixes with files the
    // command finds or leaves in its working folder.
    test::TempDir scratch;
    // `command` goes in unquoted, so it may carry variable assignments and several words, and
    // callers quote the parts that need it. With `&&` the command does not run when `cd` fails,
    // and the failed status comes back instead. Input from /dev/null gives a program that reads it
    // an immediate end of file, so it cannot wait on the terminal.
    const std::string line = "cd " + test::shellQuoted(folder.string()) + " && " + command + " >" + test::shellQuoted((scratch.path() / "out").string()) +
                             " 2>" + test::shellQuoted((scratch.path() / "err").string()) + " </dev/null";
    const int status = std::system(line.c_str());
    test::ProcessResult result;
    // std::system returns a wait status, not an exit code. A shell that did not exit normally, or
    // could not be started, gives -1. A crash the shell itself waited for arrives as 128 plus the
    // signal number, such as 139 for signal 11, so neither looks like success.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = test::readTextOrEmpty(scratch.path() / "out");
    result.err = test::readTextOrEmpty(scratch.path() / "err");
    return result;
}

// Each argument is quoted by itself, so "For AI Testing" reaches the program as one argument and
// not three.
std::string commandOf(const fs::path& program, const std::vector<std::string>& args) {
    std::string command = test::shellQuoted(program.string());
    for (const auto& arg : args) command += " " + test::shellQuoted(arg);
    return command;
}

// One installation serves all tests of the suite, while each test gets its own working and data
// folders. Tests must leave the prefix as they found it, because the others read the same files;
// the one that needs the program elsewhere copies it out.
class InstalledGame : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new test::TempDir;
        // The command runs from the temporary folder, so the build folder has to be an absolute
        // path. A failed install prints both output streams of cmake.
        const auto install = runIn(fs::temp_directory_path(), "cmake --install " + test::shellQuoted(SKYSHIFT_BUILD_DIR) + " --prefix " +
                                                                  test::shellQuoted(prefix_->path().string()));
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // This and the two paths below it hold only between SetUpTestSuite and TearDownTestSuite,
    // because they read through `prefix_`.
    static fs::path prefix() { return prefix_->path(); }
    static fs::path program() { return prefix() / "games" / "skyshift"; }
    static fs::path share() { return prefix() / "share"; }

    // The installed program, started from a working folder of its own with the data folders
    // of $XDG_DATA_DIRS naming nothing of the game.
    test::ProcessResult play(const std::vector<std::string>& args, const std::string& environment = "XDG_DATA_DIRS=/nonexistent") {
        // The assignments stand right before the program, so they apply to this one command. A
        // caller that passes its own `environment` replaces the default and has to name
        // XDG_DATA_DIRS again, as the window test does.
        return runIn(work_.path(), environment + " " + commandOf(program(), args));
    }

    // GoogleTest builds a new fixture object for each test, so dumps and screenshots of one test
    // are never seen by another.
    test::TempDir work_;
    test::TempDir data_;

private:
    // Static because SetUpTestSuite runs before any fixture object exists.
    static test::TempDir* prefix_;
};

test::TempDir* InstalledGame::prefix_ = nullptr;

// The shared base name of the desktop entry, the metainfo file and the icons. PackageFiles below
// spells the same name out, so a change has to be made in both places.
const std::string kAppId = "com.orvane.skyshift";

} // namespace

TEST_F(InstalledGame, InstallsTheGameItsDesktopFilesAndNothingOfTheTests) {
    std::set<std::string> roots;
    for (const auto& entry : fs::recursive_directory_iterator(prefix())) {
        // Only files are judged; a folder with nothing in it passes.
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), prefix()).string();
        // Folders are matched by their beginning and single files by their whole name, so a second
        // program under games/ or another desktop entry fails the test.
        EXPECT_TRUE(relative == "games/skyshift" || relative.starts_with("share/skyshift/content/") ||
                    relative.starts_with("share/icons/hicolor/") || relative.starts_with("share/doc/skyshift/") ||
                    relative == "share/applications/" + kAppId + ".desktop" ||
                    relative == "share/metainfo/" + kAppId + ".metainfo.xml" || relative == "share/man/man6/skyshift.6.gz")
            << "installed but not part of the game: " << relative;
    }
    // The loop above only refuses what does not belong and would accept an empty prefix, so these
    // lines ask for files that have to be there.
    EXPECT_TRUE(fs::is_regular_file(share() / "skyshift/content/build.json"));
    EXPECT_TRUE(fs::is_regular_file(share() / "doc/skyshift/copyright"));
    // The mask leaves the one bit that lets users other than the owner and group run the program,
    // as a system-wide install needs.
    EXPECT_EQ(fs::status(program()).permissions() & fs::perms::others_exec, fs::perms::others_exec);

    // The icon in each size the menus ask for, and the drawing they were made from.
    for (const int size : {48, 128, 256}) {
        const fs::path icon = share() / "icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (kAppId + ".png");
        int w = 0, h = 0, channels = 0;
        // stbi_info reads the size and channel count without decoding the pixels. For size 48 the
        // path is share/icons/hicolor/48x48/apps/com.orvane.skyshift.png.
        ASSERT_TRUE(stbi_info(icon.c_str(), &w, &h, &channels)) << icon;
        EXPECT_EQ(w, size) << icon;
        EXPECT_EQ(h, size) << icon;
        EXPECT_EQ(channels, 4) << icon << ": the rounded corners need an alpha channel";
    }
    EXPECT_NE(test::readTextOrEmpty(share() / "icons/hicolor/scalable/apps" / (kAppId + ".svg")).find("<svg"), std::string::npos);
}

TEST_F(InstalledGame, PlaysALevelFromAnotherFolderOnItsInstalledContent) {
    const auto run = play({"--headless", "--seed", "3", "--data-dir", data_.path().string(), "--scene", "For AI Testing", "--set",
                           "Mode=CareerMode", "--set", "LEVEL=1", "--set", "SELECTEDPlayer=9", "--autopilot", "--seconds", "30",
                           "--dump", (work_.path() / "final.json").string()});
    // Checked before the dump is read, so a failed run is reported with its own error output.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json dump = test::readDump(work_.path() / "final.json", run);
    const std::string version = std::string("skyshift ") + SKYSHIFT_VERSION;

    const json& log = dump["log"];
    ASSERT_FALSE(log.empty());
    // Compared by its beginning, since a build from a git checkout adds the commit after the
    // version.
    EXPECT_TRUE(log[0]["message"].get<std::string>().starts_with(version)) << log[0];
    const std::string content = (share() / "skyshift/content").lexically_normal().string();
    bool fromInstalledContent = false, completed = false;
    for (const auto& line : log) {
        const std::string message = line["message"];
        // The whole message has to match, so another content folder, such as the one in the
        // sources, does not count. Each flag stays set once its line has been seen.
        fromInstalledContent = fromInstalledContent || message == "content folder " + content;
        // The space after the 1 matters: without it a line about level 10 would count as level 1.
        completed = completed || (message.starts_with("autopilot: level 1 ") && message.find(": complete after") != std::string::npos);
    }
    EXPECT_TRUE(fromInstalledContent) << "the log does not say it loaded " << content;
    EXPECT_TRUE(completed) << "the autopilot did not complete level 1";

    // Every analytics event of the session names the version that sent it.
    ASSERT_FALSE(dump["analytics"].empty());
    // The event's version is compared with the whole first log line, including the commit when
    // there is one.
    for (const auto& event : dump["analytics"]) EXPECT_EQ(event["version"], log[0]["message"]) << event;
    EXPECT_TRUE(fs::is_empty(work_.path() / "final.json") == false);
}

TEST_F(InstalledGame, FindsItsContentThroughTheDataFoldersOrSaysWhereItLooked) {
    // The program alone, away from its prefix: only $XDG_DATA_DIRS leads to the content.
    test::TempDir elsewhere;
    fs::copy_file(program(), elsewhere.path() / "skyshift");
    // The first folder does not exist, so the search has to go on to the second entry to succeed.
    const std::string found = "XDG_DATA_DIRS=/nonexistent:" + share().string();
    // A relative entry is not searched: the message expected below names /nonexistent but not
    // relative/share.
    const std::string none = "XDG_DATA_DIRS=/nonexistent:relative/share";
    const std::vector<std::string> args = {"--headless", "--seed", "1", "--data-dir", data_.path().string(), "--frames", "2"};

    const auto viaDataFolders = runIn(work_.path(), found + " " + commandOf(elsewhere.path() / "skyshift", args));
    EXPECT_EQ(viaDataFolders.exitCode, 0) << viaDataFolders.err;
    EXPECT_NE(viaDataFolders.err.find("content folder " + (share() / "skyshift/content").string()), std::string::npos)
        << viaDataFolders.err;

    const auto missing = runIn(work_.path(), none + " " + commandOf(elsewhere.path() / "skyshift", args));
    EXPECT_EQ(missing.exitCode, 3);
    // The places appear in search order. For a program in /tmp/x they are /tmp/x/content, then
    // /tmp/share/skyshift/content beside the program's folder, then skyshift/content in each
    // absolute data folder.
    const std::string expected = "skyshift: no content folder (one holding build.json) in " + (elsewhere.path() / "content").string() +
                                 ", " + (elsewhere.path().parent_path() / "share/skyshift/content").string() +
                                 ", /nonexistent/skyshift/content; name one with --content DIR\n";
    // Compared through to the end of the error output, so nothing may follow the message; the
    // newline count then shows that nothing stands before it on a line of its own.
    EXPECT_EQ(missing.err.substr(missing.err.find("skyshift: no content")), expected);
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;

    // --content still names the folder outright.
    const auto given = runIn(work_.path(), none + " " + commandOf(elsewhere.path() / "skyshift", [&] {
                                               // `args` is const and shared by the runs above, so
                                               // the extra option goes into a copy.
                                               auto a = args;
                                               a.insert(a.end(), {"--content", (share() / "skyshift/content").string()});
                                               return a;
                                           }()));
    EXPECT_EQ(given.exitCode, 0) << given.err;
}

TEST_F(InstalledGame, RidesALevelInItsWindowWithTheInterfaceFont) {
    if (const auto why = test::windowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    const test::PrivateXServer server(1280, 720);
    const fs::path shot = work_.path() / "level.png";
    // The run uses the private server's display, so it does not open a window on the desktop of
    // whoever runs the tests.
    const auto run = play({"--seed", test::kClearDaySeed, "--data-dir", data_.path().string(), "--scene", "For AI Testing", "--set",
                           "Mode=CareerMode", "--set", "LEVEL=1", "--autopilot", "--fps", "20", "--seconds", "3", "--screenshot",
                           shot.string()},
                          "DISPLAY=" + server.display() + " XDG_DATA_DIRS=/nonexistent");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("no interface font"), std::string::npos) << run.err;
    const auto picture = test::Picture::read(shot);
    ASSERT_TRUE(picture) << shot;
    ASSERT_EQ(picture->width, 1280);
    // Drawn, not a blank window: the sky, the road, the meadow and the HUD.
    std::set<int> colours;
    // Every eighth pixel each way is enough: a 1280 by 720 picture gives 160 by 90, or 14400
    // samples.
    for (int y = 0; y < picture->height; y += 8)
        for (int x = 0; x < picture->width; x += 8) {
            const auto c = picture->at(x, y);
            // Each channel is cut to eight steps, so slight shading does not count as a new
            // colour. The colour (135, 206, 235) becomes 4, 6, 7 and is stored as 4*64 + 6*8 + 7 =
            // 311, one of 512 possible values.
            colours.insert((c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32);
        }
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(InstalledGame, DesktopEntryAndMetainfoPassTheirValidators) {
    // Both tools are looked for before either runs, so the test is skipped as a whole when one is
    // missing.
    for (const std::string tool : {"desktop-file-validate", "appstreamcli"})
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto desktop = runIn(work_.path(), "desktop-file-validate " + test::shellQuoted((share() / "applications" / (kAppId + ".desktop")).string()));
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
    // Stricter than the exit code: a hint printed with exit code 0 still fails.
    EXPECT_EQ(desktop.out + desktop.err, "") << "hints or warnings";
    const auto metainfo =
        runIn(work_.path(), "appstreamcli validate --no-net --pedantic " + test::shellQuoted((share() / "metainfo" / (kAppId + ".metainfo.xml")).string()));
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out << metainfo.err;
}

TEST_F(InstalledGame, ManualPageShowsEveryOptionOfTheHelp) {
    if (!onPath("man")) GTEST_SKIP() << "man is not installed";
    const auto help = play({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    // MANWIDTH fixes the line width whatever the terminal, `-l` formats this file instead of
    // searching the installed manuals, and `--warnings` sends formatting complaints to the error
    // output, which has to stay empty.
    const auto page = runIn(work_.path(), "MANWIDTH=100 man --warnings -l " + test::shellQuoted((share() / "man/man6/skyshift.6.gz").string()));
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_EQ(page.err, "") << "roff warnings";
    EXPECT_NE(page.out.find("SKYSHIFT(6)"), std::string::npos) << page.out;
    std::istringstream lines(help.out);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find("--");
        // Only lines that begin with an option count. "  -h, --help" passes because its first
        // non-blank is the first dash, while a description that mentions an option in mid-sentence
        // is skipped.
        if (start == std::string::npos || line.find_first_not_of(' ') != line.find('-')) continue;
        // The name ends at the next space or comma, so "--data-dir DIR" gives "--data-dir". With
        // neither after it, the count is too large and substr stops at the end of the line.
        const std::string option = line.substr(start, line.find_first_of(" ,", start) - start);
        ++options;
        EXPECT_NE(page.out.find(option), std::string::npos) << option << " is missing from the manual page";
    }
    // Guards the loop itself: if the help changed its layout and no line matched, the checks above
    // would pass without testing anything.
    EXPECT_GT(options, 10) << help.out;
}

TEST_F(InstalledGame, VersionNamesTheProjectVersionAndTheCommit) {
    const auto run = play({"--version"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string expected = std::string("skyshift ") + SKYSHIFT_VERSION;
    EXPECT_TRUE(run.out.starts_with(expected)) << run.out;
    // Built from a git checkout, it names a commit of it (the one the build last saw).
    if (runIn(SKYSHIFT_SOURCE_DIR, "git rev-parse --show-toplevel").exitCode != 0) return;
    const std::string prefix = expected + " (commit ";
    ASSERT_TRUE(run.out.starts_with(prefix) && run.out.ends_with(")\n")) << run.out;
    // The 2 is for the closing ")\n". For "skyshift 1.0 (commit 0123456789ab)\n" that is 35 - 21 -
    // 2 = 12 characters.
    const std::string commit = run.out.substr(prefix.size(), run.out.size() - prefix.size() - 2);
    EXPECT_EQ(commit.size(), 12u) << commit;
    // `^{commit}` makes git accept the name only if it leads to a commit. It need not be the
    // current one, since the checkout may have moved on after the build.
    EXPECT_EQ(runIn(SKYSHIFT_SOURCE_DIR, "git cat-file -e " + test::shellQuoted(commit + "^{commit}")).exitCode, 0)
        << commit << " is no commit of " << SKYSHIFT_SOURCE_DIR;
}

// The files made by tools from the README and the drawing: what is committed is what the
// tools write now (a README or version change needs the tool run again).
TEST(PackageFiles, AreWhatTheirToolsWrite) {
    test::TempDir made;
    const fs::path source = SKYSHIFT_SOURCE_DIR;
    // The tool writes into a temporary folder, so the test never changes the committed files it
    // compares with.
    const auto files = runIn(source, "python3 tools/make_package_files.py " + test::shellQuoted(made.path().string()));
    ASSERT_EQ(files.exitCode, 0) << files.err;
    for (const std::string name : {"com.orvane.skyshift.metainfo.xml", "skyshift.6", "changelog.Debian"})
        EXPECT_EQ(test::readTextOrEmpty(made.path() / name), test::readTextOrEmpty(source / "dist" / name)) << name << " is out of date: run tools/make_package_files.py";

    const auto icons = runIn(source, "python3 tools/make_icons.py " + test::shellQuoted(made.path().string()));
    ASSERT_EQ(icons.exitCode, 0) << icons.err;
    for (const std::string size : {"48x48", "128x128", "256x256"}) {
        const fs::path icon = fs::path("icons/hicolor") / size / "apps/com.orvane.skyshift.png";
        EXPECT_EQ(test::readTextOrEmpty(made.path() / icon), test::readTextOrEmpty(source / "dist" / icon)) << icon << " is out of date: run tools/make_icons.py";
    }
    const fs::path drawing = "icons/hicolor/scalable/apps/com.orvane.skyshift.svg";
    EXPECT_EQ(test::readTextOrEmpty(made.path() / drawing), test::readTextOrEmpty(source / "dist" / drawing)) << drawing << " is out of date: run tools/make_icons.py";
}

// Every generated file of content/ is what its tool writes now, and no tool writes a file that
// is not its own: tools/build_content.sh --check builds a fresh copy from the hand-edited files
// and compares it with content/, byte for byte (models as drawn: Blender's exporter reorders
// their vertices from run to run).
TEST(ContentFiles, AreWhatTheirToolsWrite) {
    const auto check = runIn(SKYSHIFT_SOURCE_DIR, "tools/build_content.sh --check");
    std::cout << check.out; // the models skipped where Blender is missing
    EXPECT_EQ(check.exitCode, 0) << check.err << "change the tool that tools/README.md names and run tools/build_content.sh";
}
