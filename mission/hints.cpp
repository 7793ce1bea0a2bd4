#include "mission/hints.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace {
constexpr int kShown = 6;  // hints beyond the sixth never show
}

void Hints::OnEnable() {
    // With fewer than six texts the draw covers the ones there are, rather than reading past the end.
    int count = std::min(kShown, static_cast<int>(Hinttext.size()));
    if (count < kShown && !warnedShort_) {
        warnedShort_ = true;
        log().Warn("Hints on \"{}\": {} hint text(s), six expected", gameObject().Path(), Hinttext.size());
    }
    if (count == 0) return;
    int i = engine().RandomRange(0, count);
    if (eng::Label* label = hint.get()) label->text = Hinttext[static_cast<size_t>(i)];
}
