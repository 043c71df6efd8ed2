// Headless input scripts: what they accept, how they report what they cannot read, and what
// their actions do to a running scene.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/headless_world.hpp"
#include "engine/run/headless_runner.hpp"
#include "engine/input/input_script.hpp"
#include "engine/ui/ui.hpp"

using nlohmann::json;

namespace {

const std::string kFixture = std::string(SKYSHIFT_TEST_DATA_DIR) + "/engine/fixtures/menu_walkthrough.txt";

// Parses a script held in a string; "moves.txt" is merely the name that error messages have to
// carry.
std::vector<eng::ScriptAction> parse(const std::string& text) {
    std::istringstream in(text);
    return eng::parseInputScript(in, "moves.txt");
}

// Receives what scripts and buttons call. One operation takes an int and the other a string, so
// the textual arguments have to be converted to the parameter's type.
class Score : public eng::Component {
public:
    int total = 0;
    std::string name;
    void add(int amount) { total += amount; }
    void setName(std::string text) { name = std::move(text); }
};

} // namespace

TEST(InputScriptTest, LineThatCannotBeReadIsNamedByFileAndLine) {
    struct Case {
        const char* line;
        const char* complaint;
    };
    // The table needs more than a plain number parse: "nan" and "inf" are readable as numbers yet
    // are no usable times, and 1e99 fits a double but exceeds the range of a float, which ends
    // near 3.4e38.
    const Case cases[] = {
        {"soon click /Ok", "expected the time in seconds first, got 'soon'"},
        {"-1 click /Ok", "expected the time in seconds first"},
        {"nan click /Ok", "expected the time in seconds first"},
        {"inf click /Ok", "expected the time in seconds first"},
        {"1.5", "expected a verb after the time"},
        {"1.5 jump", "unknown verb 'jump'"},
        {"1.5 click", "wrong number of arguments for 'click'"},
        {"1.5 click /Ok /Cancel", "wrong number of arguments for 'click'"},
        {"1.5 call /Menu Score", "wrong number of arguments for 'call'"},
        {"1.5 slide /Volume loud", "slide needs a number, got 'loud'"},
        {"1.5 slide /Volume 1e99", "slide needs a number, got '1e99'"},
        {"1.5 teleport /Bike 0 up 0", "teleport needs x y z numbers, got 'up'"},
        {"1.5 axis throttle", "wrong number of arguments for 'axis'"},
        {"1.5 axis throttle half", "axis needs a number, got 'half'"},
        {"1.5 click \"/Ok", "unclosed double quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            // A comment and an empty line go first, so the bad line is number 3: skipped lines
            // must still be counted. The line after it is valid and must not draw the complaint.
            parse("# warm-up\n\n" + std::string(c.line) + "\n9 press throttle\n");
            // Reached only if parsing did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "the line was accepted";
        } catch (const eng::InputScriptError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("moves.txt:3: ")) << message;
            EXPECT_NE(message.find(c.complaint), std::string::npos) << message;
        }
    }
}

TEST(InputScriptTest, FileIsReadWithQuotedArgumentsCommentsAndActionsInTimeOrder) {
    const auto actions = eng::readInputScript(kFixture);
    ASSERT_EQ(actions.size(), 7u);
    std::vector<std::string> verbs;
    for (const auto& a : actions) verbs.push_back(a.verb + "@" + std::to_string(a.line));
    EXPECT_EQ(verbs, (std::vector<std::string>{"click@2", "slide@3", "press@8", "call@5", "call@6", "teleport@7", "click@9"}))
        << "sorted by time; lines of the same time keep their order";
    EXPECT_DOUBLE_EQ(actions[2].seconds, 0.4);
    EXPECT_EQ(actions[1].args, (std::vector<std::string>{"/Menu/Volume", "0.35"})) << "the comment is not an argument";
    EXPECT_EQ(actions[4].args, (std::vector<std::string>{"/Menu", "Score", "Name", "Level Select"}));

    // With Windows line endings a carriage return left in place would follow the closing quote or
    // turn the last argument into "throttle\r".
    const auto crlf = parse("1 call /Menu \"Score\" Name \"a b\"\r\n2 release throttle\r\n");
    ASSERT_EQ(crlf.size(), 2u);
    EXPECT_EQ(crlf[0].args.back(), "a b");
    EXPECT_EQ(crlf[1].args, (std::vector<std::string>{"throttle"}));

    try {
        eng::readInputScript("no/such/script.txt");
        ADD_FAILURE() << "a missing file was read";
    } catch (const eng::InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/script.txt"), std::string::npos);
    }
}

TEST(InputScriptTest, ActionsReachTheSceneAsAPlayerWouldAndFailuresAreLogged) {
    test::HeadlessWorld world;
    world.engine().types().add<Score>("Score").op("Add", &Score::add).op("Name", &Score::setName);
    // Menu holds the score, and its child Open is a button whose click calls Add with "1" on Menu;
    // the slider Volume is the target of the script's slide action.
    world.loadScene("Menu", json::array({{{"name", "Menu"},
                                          {"components", {{{"type", "Score"}}}},
                                          {"children", {{{"name", "Open"},
                                                         {"components", {{{"type", "Button"},
                                                                          {"onClick", {{{"target", "/Menu"}, {"component", "Score"},
                                                                                        {"operation", "Add"}, {"args", {"1"}}}}}}}}},
                                                        {{"name", "Volume"}, {"components", {{{"type", "Slider"}}}}}}}}}));
    eng::HeadlessRun run;
    run.seconds = 1.0;
    run.actions = eng::readInputScript(kFixture);
    // This name is used in log messages, so it can be shorter than the path the script was read
    // from.
    run.inputFile = "menu_walkthrough.txt";
    eng::runHeadless(world.engine(), run);

    const auto& score = world.component<Score>("/Menu");
    // The button's click adds 1, so the script's own call accounts for the other 5.
    EXPECT_EQ(score.total, 6) << "one click and one call";
    EXPECT_EQ(score.name, "Level Select");
    EXPECT_FLOAT_EQ(world.component<eng::Slider>("/Menu/Volume").value(), 0.35f);
    // The script presses throttle and has no release action, so the control stays held after the
    // run.
    EXPECT_TRUE(world.engine().input().isHeld("throttle"));
    EXPECT_EQ(world.object("/Menu").transform().position(), eng::Vec3(1, 2, 3));
    // An action whose target is missing does not throw out of the run; it is logged with the
    // script's name and line.
    EXPECT_TRUE(world.log().contains("input menu_walkthrough.txt:9: no object at /Menu/Missing"));
}
