// MissionBriefing: puts the selected mission's briefing and hint into the briefing panel's
// label when the mission scene is set up. The texts are level data, one entry per mission,
// indexed like the mission controller's lists. A label that wraps (`wrap`) breaks them to its
// own width; for one that does not, each is word-wrapped here to `lineLength` characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/label.h"

class MissionBriefing : public eng::Behaviour {
public:
    ENG_COMPONENT(MissionBriefing)
    static void Describe(eng::ClassBuilder<MissionBriefing>& c) {
        c.Field("text", &MissionBriefing::text);
        c.Field("briefings", &MissionBriefing::briefings);
        c.Field("hints", &MissionBriefing::hints);
        c.Field("lineLength", &MissionBriefing::lineLength);
        c.Field("hintText", &MissionBriefing::hintText);
        c.Field("hintLineLength", &MissionBriefing::hintLineLength);
    }

    eng::Ref<eng::Label> text;            ///< the briefing panel's text
    std::vector<std::string> briefings;   ///< what the mission asks, one per mission
    std::vector<std::string> hints;       ///< a tip shown under it, one per mission (optional)
    int32_t lineLength = 52;              ///< characters per line
    eng::Ref<eng::Label> hintText;        ///< where the hint goes; without it, under the briefing
    int32_t hintLineLength = 52;

    void OnCreate() override;

    /// `words` broken into lines of at most `width` characters (a longer word keeps its line).
    static std::string Wrap(const std::string& words, size_t width);
};
