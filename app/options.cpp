/*
 * Turns the program's arguments into an Options value or a single error message. One pass over the
 * arguments matches each flag, takes its value where it needs one and checks that value's form and
 * range at once. Rules that involve several flags wait until the pass is over, so the order of
 * flags on the command line does not matter to them. The first problem found ends the parse, and
 * the caller then gets no options at all.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "state/protocol.h"

namespace {

// Accepts a number only if it fills the whole string: "12x" stops at the x and fails, as do an
// empty string, a leading space or plus sign, and a value too big for long long. The limits are
// inclusive. An out-of-range number has already been written to out, so use out only after a true
// result.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out >= lo && out <= hi;
}

// Unlike ParseInt, this leaves out untouched on failure.
bool ParseFloat(const std::string& s, float lo, float hi, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The end check refuses trailing text such as "0.5s". The finite check is needed for "nan",
    // which would pass both range tests because every comparison with it is false.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

// This text is kept by hand: a flag, default or range changed in ParseOptions has to be changed
// here too.
std::string UsageText() {
    return R"(tankbattle - a 3D tank battle

Usage: tankbattle [options]

  --help                 show this text
  --version              print the version
  --headless             run without a window (tests, benchmarks, the pilot)
  --frames N             stop after N frames
  --dt SECONDS           advance every frame by this much time instead of the clock
                         (headless runs default to 1/60 s)
  --max-seconds S        stop after S seconds of frame time (also while the game is paused)
  --seed N               seed of the random numbers
  --data-dir DIR         folder for saved progress and the log (default: the user's data folder)
  --assets DIR           level data folder to use instead of the shipped one
  --scene NAME           start in this scene instead of the first one of the build list
  --mission N            start mission N (1..10)
  --autoplay             let the built-in pilot play
  --pilot-skill LEVEL    novice, normal or expert (default): the pilot's reaction and aim
  --difficulty LEVEL     easy, normal or hard: saved as the game's difficulty before the run
                         (enemy damage, fire rate and aim error)
  --missions N           with --autoplay from the launch scene: play N missions in a row
                         through the menu, each as it unlocks (default 1); with --mission M,
                         headless: N missions in a row from M in the mission scene (1 to 10,
                         then 1 again; a failed mission or one still going after 900 s is not
                         retried), logging each result and the memory in use
  --debug-keys           on the home screen, H erases every saved key and E adds 14000 coins
  --report json          print one JSON line about the mission at exit (one per mission
                         with --missions)
  --screenshot FILE      write a PNG of the last frame
  --resolution WxH       window or off-screen size (default 1280x720)
  --fullscreen           open the window full screen
  --validate             load every scene and template, resolve every reference, and exit
  --record FILE          write the seed and every scripted input with its frame to FILE (headless)
  --replay FILE          play a recorded run back: same seed, frames, input and report
)";
}

// Expects the arguments without the program name, since the first element is already read as an
// option. When a flag that takes a value is repeated, the last one wins.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as a flag. Whatever comes next is
        // taken: "--seed --headless" fails with "--headless" quoted as the bad seed. With nothing
        // left it returns false and out keeps its content.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Declared inside the loop so that it starts empty for each flag; a missing value then
        // shows as "" in the message rather than as the previous flag's value.
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--debug-keys") o.debugKeys = true;
        else if (a == "--missions") {
            if (!value(v) || !ParseInt(v, 1, 1000, n)) return fail("--missions needs a number of missions 1..1000, got \"" + v + "\"");
            o.missions = static_cast<int>(n);
        }
        else if (a == "--frames") {
            // The upper limit fits a 32-bit int, so the cast below loses nothing. Zero is a valid
            // count, distinct from the default of -1, which means no limit.
            if (!value(v) || !ParseInt(v, 0, 1000000000, n)) return fail("--frames needs a whole number of frames (0 or more), got \"" + v + "\"");
            o.frames = static_cast<int>(n);
        } else if (a == "--dt") {
            if (!value(v) || !ParseFloat(v, 1e-6f, 10.0f, o.dt)) return fail("--dt needs seconds per frame between 0.000001 and 10, got \"" + v + "\"");
        } else if (a == "--max-seconds") {
            if (!value(v) || !ParseFloat(v, 0.0f, 1e7f, o.maxSeconds)) return fail("--max-seconds needs seconds (0 or more), got \"" + v + "\"");
        } else if (a == "--seed") {
            // The largest seed is 2^32 - 1, which a 32-bit unsigned holds exactly; n is a long
            // long because a 32-bit int could not.
            if (!value(v) || !ParseInt(v, 0, 4294967295LL, n)) return fail("--seed needs a whole number 0..4294967295, got \"" + v + "\"");
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--mission") {
            if (!value(v) || !ParseInt(v, 1, Missions::Count, n))
                return fail("--mission needs a mission number 1.." + std::to_string(Missions::Count) + ", got \"" + v + "\"");
            o.mission = static_cast<int>(n);
        } else if (a == "--resolution") {
            if (!value(v)) return fail("--resolution needs WIDTHxHEIGHT, for example 1280x720");
            auto x = v.find('x');
            long long w = 0, h = 0;
            // "1920x1080" has its x at position 4, giving "1920" and "1080". The npos test must
            // come first: npos + 1 wraps to 0, so a plain "1000" would otherwise pass as
            // 1000x1000. "1280x" leaves an empty height and "1280x720x2" leaves "720x2"; ParseInt
            // refuses both.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 16384, w) || !ParseInt(v.substr(x + 1), 16, 16384, h))
                return fail("--resolution needs WIDTHxHEIGHT with sizes 16..16384, got \"" + v + "\"");
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--report") {
            if (!value(v) || v != "json") return fail("--report takes the format json, got \"" + v + "\"");
            o.report = v;
        } else if (a == "--data-dir" || a == "--assets" || a == "--scene" || a == "--screenshot") {
            // An empty value is refused because an empty string in these fields means the flag was
            // not given. The assignment below picks the field by name and falls through to
            // screenshot, so a flag added to this condition needs its own case there.
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            (a == "--data-dir" ? o.dataDir : a == "--assets" ? o.assetsDir : a == "--scene" ? o.scene : o.screenshot) = v;
        } else if (a == "--pilot-skill") {
            if (!value(v) || (v != "novice" && v != "normal" && v != "expert"))
                return fail("--pilot-skill takes novice, normal or expert, got \"" + v + "\"");
            o.pilotSkill = v;
        } else if (a == "--difficulty") {
            if (!value(v) || (v != "easy" && v != "normal" && v != "hard"))
                return fail("--difficulty takes easy, normal or hard, got \"" + v + "\"");
            o.difficulty = v;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v) || v.empty()) return fail(a + " needs a file");
            (a == "--record" ? o.record : o.replay) = v;
        } else {
            return fail("unknown option \"" + a + "\" (see --help)");
        }
    }
    // From here on the checks compare flags with each other, relying on the defaults to tell which
    // were given: empty strings, mission 0 and missions 1.
    if (!o.replay.empty() && (o.autoplay || !o.record.empty()))
        return fail("--replay plays a recorded run: it takes neither --autoplay nor --record");
    if (!o.pilotSkill.empty() && !o.autoplay) return fail("--pilot-skill sets the pilot's skill: it needs --autoplay");
    // An explicit "expert" may be recorded, as it is the same pilot as with no skill given.
    if (!o.pilotSkill.empty() && o.pilotSkill != "expert" && !o.record.empty())
        return fail("--pilot-skill novice or normal cannot be recorded: its aim errors are not scripted input");
    // An explicit "--missions 1" equals the default and passes without --autoplay.
    if (o.missions > 1 && !o.autoplay) return fail("--missions needs --autoplay");
    if (o.missions > 1 && o.mission > 0 && !o.headless)
        return fail("--missions with --mission plays missions in a row headless: add --headless");
    if (!o.record.empty() && !o.headless)
        return fail("--record works on --headless runs (a window's own input is not recorded yet)");
    return {o, ""};
}
