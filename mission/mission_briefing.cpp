/*
 * Looks up the current mission's texts, wraps them and writes them to the labels once, on
 * creation. The hint is wrapped on its own, because wrapping splits on any whitespace and would
 * swallow the blank line before it.
 */
#include "mission/mission_briefing.h"

#include <sstream>

#include "platform/core/engine.h"
#include "state/main_game_info.h"

using GlobalInfo::MainGameInfo;

// Greedy fill, counting bytes: at width 5, "aa bb cc" becomes "aa bb" and "cc", as adding the
// third word would need 8.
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
    // A floor of 8 also catches negative lengths, which would otherwise become huge when cast and
    // disable wrapping.
    auto width = [](int32_t characters) { return static_cast<size_t>(characters > 8 ? characters : 8); };
    std::string shown = Wrap(briefings[i], width(lineLength));
    const std::string hint = i < hints.size() && !hints[i].empty() ? "Hint: " + hints[i] : "";
    if (eng::Label* own = hintText.get()) {
        if (!hint.empty()) own->text = Wrap(hint, width(hintLineLength));
    } else if (!hint.empty()) {
        shown += "\n\n" + Wrap(hint, width(lineLength));
    }
    label->text = shown;
}
