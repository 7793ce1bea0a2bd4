/*
 * Checks how ParseOptions turns a list of arguments into options. Its result holds either the
 * parsed options or an error text; one test feeds it good values and reads the fields back, the
 * other feeds it bad ones and wants no options and the blamed flag in the error.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ReadsEveryFlag) {
    auto r = ParseOptions({"--headless", "--frames", "120", "--dt", "0.0166667", "--seed", "9", "--data-dir", "/tmp/x",
                           "--assets", "a", "--scene", "S", "--mission", "10", "--resolution", "800x480",
                           "--report", "json", "--max-seconds", "600", "--autoplay", "--screenshot", "o.png",
                           "--record", "run.replay", "--missions", "100"});
    // Stops the test here on a parse error, since the next line dereferences the options.
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless && o.autoplay);
    EXPECT_EQ(o.frames, 120);
    EXPECT_NEAR(o.dt, 0.0166667f, 1e-7);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.scene, "S");
    EXPECT_EQ(o.mission, 10);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.screenshot, "o.png");
    EXPECT_EQ(o.record, "run.replay");
    EXPECT_EQ(o.missions, 100);
    // Parsed apart from the long line above, because --replay is refused together with --autoplay
    // or --record.
    EXPECT_EQ(ParseOptions({"--replay", "run.replay"}).options->replay, "run.replay");
    // --pilot-skill is accepted only beside --autoplay; the cases below refuse it alone.
    EXPECT_EQ(ParseOptions({"--autoplay", "--pilot-skill", "novice"}).options->pilotSkill, "novice");
    EXPECT_EQ(ParseOptions({"--difficulty", "hard"}).options->difficulty, "hard");
}

TEST(Options, BadValuesNameTheFlag) {
    // Each case pairs the arguments with the flag the error must name. Some values are wrong in
    // themselves, such as mission 11 where 10 still passes; others clash or lack a partner, such
    // as --missions with --headless but no --autoplay.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "-3"}, "--frames"},       {{"--frames"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},      {{"--dt", "0"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},              {{"--mission", "11"}, "--mission"},
        {{"--resolution", "800"}, "--resolution"}, {{"--report", "xml"}, "--report"},
        {{"--seed", "-1"}, "--seed"},           {{"--scene"}, "--scene"},
        {{"--bogus"}, "--bogus"},               {{"--record"}, "--record"},
        {{"--record", "a.replay"}, "--record"},  // a window's own input is not recorded
        {{"--replay", "a", "--autoplay"}, "--replay"}, {{"--replay", "a", "--record", "b", "--headless"}, "--replay"},
        {{"--missions", "0"}, "--missions"},    {{"--missions", "5", "--headless"}, "--missions"},
        {{"--autoplay", "--pilot-skill", "genius"}, "--pilot-skill"}, {{"--pilot-skill", "novice"}, "--pilot-skill"},
        {{"--headless", "--autoplay", "--pilot-skill", "normal", "--record", "r.txt"}, "--pilot-skill"},
        {{"--difficulty", "insane"}, "--difficulty"}, {{"--difficulty"}, "--difficulty"},
    };
    for (auto& [args, flag] : cases) {
        auto r = ParseOptions(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_NE(r.error.find(flag), std::string::npos) << r.error;
    }
}

}  // namespace
