// Hints: whenever its panel is shown, puts one of the first six hint texts, drawn at random,
// into the hint label.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/label.h"

class Hints : public eng::Behaviour {
public:
    ENG_COMPONENT(Hints)
    static void Describe(eng::ClassBuilder<Hints>& c) {
        c.Field("hint", &Hints::hint);
        c.Field("Hinttext", &Hints::Hinttext);
    }

    eng::Ref<eng::Label> hint;          ///< where the hint shows
    std::vector<std::string> Hinttext;  ///< the hints; the first six are used

    void OnEnable() override;

private:
    bool warnedShort_ = false;
};
