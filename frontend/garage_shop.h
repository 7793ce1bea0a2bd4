// The garage: the player's tank on a turntable, paint colours and camouflage patterns bought
// with coins. Prices and names are level data; colour 0 and pattern 0 come with the tank.
//
// BuyColor(n) / BuyPattern(n): an item the player owns is put on at once; one they do not own
// is bought when the saved "Coins" cover its price (the coins are taken, the item is kept as
// "OwnedColor<n>" / "OwnedPattern<n>") and put on; with too few coins nothing is spent and
// the message label says what is missing. The colour goes through the ColorPicker (which
// saves "CarColor<CarID>"); the pattern is saved as "CarPattern<CarID>". Every frame the coins
// label shows the balance and each item button its price, "OWNED" or "FITTED" (the fitted one
// also drawn selected, with a thick frame). A purchase or a
// change of fitted item is flushed to disk straight away.
//
// Turntable turns its object about the vertical axis, in real time (the garage can be reached
// from a frozen mission).
#pragma once

#include <string>
#include <vector>

#include "frontend/color_picker.h"
#include "platform/core/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

class GarageShop : public eng::Behaviour {
public:
    ENG_COMPONENT(GarageShop)
    static void Describe(eng::ClassBuilder<GarageShop>& c) {
        c.Field("picker", &GarageShop::picker);
        c.Field("colorNames", &GarageShop::colorNames);
        c.Field("colorPrices", &GarageShop::colorPrices);
        c.Field("colorButtons", &GarageShop::colorButtons);
        c.Field("patternNames", &GarageShop::patternNames);
        c.Field("patternPrices", &GarageShop::patternPrices);
        c.Field("patternButtons", &GarageShop::patternButtons);
        c.Field("coinsLabel", &GarageShop::coinsLabel);
        c.Field("messageLabel", &GarageShop::messageLabel);
        c.Receiver("BuyColor", &GarageShop::BuyColor);
        c.Receiver("BuyPattern", &GarageShop::BuyPattern);
    }

    eng::Ref<ColorPicker> picker;
    std::vector<std::string> colorNames;
    std::vector<int32_t> colorPrices;             ///< coins, by colour number
    std::vector<eng::Ref<eng::Button>> colorButtons;
    std::vector<std::string> patternNames;
    std::vector<int32_t> patternPrices;           ///< coins, by pattern number
    std::vector<eng::Ref<eng::Button>> patternButtons;
    eng::Ref<eng::Label> coinsLabel;
    eng::Ref<eng::Label> messageLabel;

    void OnStart() override;
    void OnUpdate() override;

    void BuyColor(int32_t id);
    void BuyPattern(int32_t id);

private:
    enum class Kind { Color, Pattern };
    /// Takes the price when the item is not owned yet; false (and the message) when coins are short.
    bool Acquire(Kind kind, int32_t id);
    bool Owned(Kind kind, int32_t id) const;
    int32_t Equipped(Kind kind) const;
    void Caption(eng::Button* button, Kind kind, int32_t id) const;
    void Say(const std::string& text);
    void Save();

    int32_t shownCoins_ = -1, shownColor_ = -1, shownPattern_ = -1;  // what the labels show
};

class Turntable : public eng::Behaviour {
public:
    ENG_COMPONENT(Turntable)
    static void Describe(eng::ClassBuilder<Turntable>& c) { c.Field("degreesPerSecond", &Turntable::degreesPerSecond); }

    float degreesPerSecond = 20;

    void OnUpdate() override;
};
