/*
 * Fills the briefing panel once, on creation: the current mission index picks a briefing and an
 * optional hint, and Wrap breaks each to fit the label that will show it.
 */
#include "mission/mission_briefing.h"

#include <sstream>

#include "platform/core/engine.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

// Packs words greedily, counting the joining space: at width 8, "aaa bbb cc" becomes "aaa bbb" and
// "cc", since 7 + 1 + 2 exceeds 8. Runs of whitespace, line breaks included, collapse into one
// space.
std::string MissionBriefing::Wrap(const std::string& words, size_t width) {
    std::istringstream in(words);
    std::string out, line, word;
    while (in >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

void MissionBriefing::OnCreate() {
    eng::Label* label = text.get();
    if (!label) return;
    const int32_t index = MainGameInfo::currentMission;
    if (index < 0 || static_cast<size_t>(index) >= briefings.size()) {
        log().Warn("MissionBriefing on \"{}\": no briefing for mission {}; the panel keeps its text",
                   gameObject().Path(), index + 1);
        return;
    }
    const size_t i = static_cast<size_t>(index);
    // A label that wraps itself breaks the lines to its width as drawn; others get them here.
    auto wrapped = [](const eng::Label& to, const std::string& words, int32_t characters) {
        return to.wrap ? words : Wrap(words, static_cast<size_t>(characters > 8 ? characters : 8));
    };
    std::string shown = wrapped(*label, briefings[i], lineLength);
    const std::string hint = i < hints.size() && !hints[i].empty() ? "Hint: " + hints[i] : "";
    if (eng::Label* own = hintText.get()) {
        // Without a hint this label is left as it was, not cleared.
        if (!hint.empty()) own->text = wrapped(*own, hint, hintLineLength);
    } else if (!hint.empty()) {
        shown += "\n\n" + wrapped(*label, hint, lineLength);
    }
    label->text = shown;
}
