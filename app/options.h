// Command line of the tankbattle program.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool validate = false;
    bool fullscreen = false;
    bool autoplay = false;
    int frames = -1;            ///< frames to run; -1: until the game quits
    float dt = -1;              ///< fixed real seconds per frame; -1: measured
    float maxSeconds = -1;      ///< stop after this much game time; -1: no limit
    unsigned seed = 12345;
    int width = 1280, height = 720;
    int mission = 0;            ///< 1..Missions::Count, 0: not given
    int missions = 1;           ///< --autoplay: missions to play in a row (from the launch scene, or from --mission)
    bool debugKeys = false;     ///< the home screen's H (erase saves) and E (coins) keys act
    std::string dataDir;        ///< empty: the user's data folder
    std::string assetsDir;      ///< empty: the shipped level data
    std::string scene;          ///< empty: build number 0
    std::string screenshot;     ///< PNG file written after the last frame
    std::string report;         ///< "json" or empty
    std::string record;         ///< replay file to write at exit
    std::string replay;         ///< replay file to play back
    std::string pilotSkill;     ///< "novice", "normal" or "expert" (the default: the pilot as it is)
    std::string difficulty;     ///< "easy", "normal" or "hard", saved before the run; empty: the saved one
};

struct ParseResult {
    std::optional<Options> options;  ///< empty when the command line is wrong
    std::string error;               ///< what is wrong, naming the flag
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
