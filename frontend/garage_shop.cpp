/*
 * Sells and fits paint colours and camouflage patterns, and turns the display object. A buy
 * handler checks the number against the price table, lets Acquire settle ownership and payment,
 * then fits the item and flushes the store. The captions are not touched by a purchase: OnUpdate
 * compares the store with the values last shown and rewrites them when one differs. Turntable
 * works on its own and shares no state with the shop.
 */
#include "frontend/garage_shop.h"

#include <fmt/format.h>

#include "frontend/color_loader.h"
#include "platform/core/engine.h"
#include "state/saved_keys.h"
#include "state/saved_store.h"

namespace {

// The key holds no vehicle number, so an item bought once is owned for every vehicle.
std::string OwnedKey(bool color, int32_t id) {
    return std::string(color ? SavedKeys::OwnedColorPrefix : SavedKeys::OwnedPatternPrefix) + std::to_string(id);
}

// Bounds-checked lookup: null for a negative number or one past the end. The pointer goes into the
// list itself, so it holds only while the list is unchanged.
template <class T>
const T* At(const std::vector<T>& list, int32_t id) {
    return id >= 0 && id < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

void GarageShop::OnStart() { engine().time().timeScale = 1; }  // reached from a frozen mission

void GarageShop::OnUpdate() {
    auto* store = SavedStore(engine());
    // the labels change only with the balance or the fitted items: no text is made in other frames
    const int32_t coins = store ? store->GetInt(SavedKeys::Coins) : 0;
    const int32_t color = Equipped(Kind::Color), pattern = Equipped(Kind::Pattern);
    // The shown values start at -1, so the first frame with a balance of 0 still writes the
    // captions. Ownership needs no check of its own, because an item that has to be bought has a
    // price above 0 and so changes the balance.
    if (coins == shownCoins_ && color == shownColor_ && pattern == shownPattern_) return;
    shownCoins_ = coins;
    shownColor_ = color;
    shownPattern_ = pattern;
    if (eng::Label* l = coinsLabel.get()) l->SetText(std::to_string(coins));
    for (size_t i = 0; i < colorButtons.size(); ++i) Caption(colorButtons[i].get(), Kind::Color, static_cast<int32_t>(i));
    for (size_t i = 0; i < patternButtons.size(); ++i)
        Caption(patternButtons[i].get(), Kind::Pattern, static_cast<int32_t>(i));
}

void GarageShop::BuyColor(int32_t id) {
    // Acquire reads the price without a null check, so a number outside the table must stop here.
    if (!At(colorPrices, id)) return;
    if (!Acquire(Kind::Color, id)) return;
    if (ColorPicker* p = picker.get()) p->SetColor(id);
    Save();
}

void GarageShop::BuyPattern(int32_t id) {
    if (!At(patternPrices, id)) return;
    if (!Acquire(Kind::Pattern, id)) return;
    auto* store = SavedStore(engine());
    if (store) store->SetInt(CarPatternKey(store->GetInt(SavedKeys::CarID)), id);
    eng::GameObject* player = engine().FindWithTag("Player");
    // Colour -1 is outside the colour table, so the loader skips it and changes the pattern alone.
    if (ColorLoader* loader = player ? player->GetComponentInChildren<ColorLoader>() : nullptr)
        loader->Apply(-1, id);
    // Comes last so that one flush covers the payment, the ownership and the fitted pattern.
    Save();
}

bool GarageShop::Acquire(Kind kind, int32_t id) {
    const bool color = kind == Kind::Color;
    const std::string* name = At(color ? colorNames : patternNames, id);
    std::string itemName = name ? *name : fmt::format("item {}", id);
    auto* store = SavedStore(engine());
    if (!store) return false;
    // Tested before the price, so fitting an owned item again costs nothing.
    if (Owned(kind, id)) {
        Say(itemName + " fitted");
        return true;
    }
    int32_t price = *At(color ? colorPrices : patternPrices, id);
    int32_t coins = store->GetInt(SavedKeys::Coins);
    // A balance equal to the price is enough: with a price of 300, 300 coins buy the item and 299
    // do not.
    if (coins < price) {
        Say(fmt::format("{} costs {} coins - you have {}", itemName, price, coins));
        return false;
    }
    AwardCoins(*store, -price);
    store->SetInt(OwnedKey(color, id), 1);
    log().Info("garage: bought {} for {} coins", itemName, price);
    Say(fmt::format("{} bought for {} coins", itemName, price));
    return true;
}

bool GarageShop::Owned(Kind kind, int32_t id) const {
    if (id == 0) return true;  // what the tank comes with
    const int32_t* price = At(kind == Kind::Color ? colorPrices : patternPrices, id);
    // An entry priced 0 or less counts as owned with no key saved for it.
    if (price && *price <= 0) return true;
    auto* store = SavedStore(engine());
    return store && store->GetInt(OwnedKey(kind == Kind::Color, id)) == 1;
}

// Unlike ownership, the fitted item is kept per vehicle, under a key made from the saved vehicle
// number.
int32_t GarageShop::Equipped(Kind kind) const {
    auto* store = SavedStore(engine());
    if (!store) return 0;
    int32_t car = store->GetInt(SavedKeys::CarID);
    return store->GetInt(kind == Kind::Color ? CarColorKey(car) : CarPatternKey(car));
}

void GarageShop::Caption(eng::Button* button, Kind kind, int32_t id) const {
    if (!button) return;
    const std::string* name = At(kind == Kind::Color ? colorNames : patternNames, id);
    const int32_t* price = At(kind == Kind::Color ? colorPrices : patternPrices, id);
    const bool fitted = Equipped(kind) == id;
    button->selected = fitted;  // a thick light frame round the one on the tank
    // The order matters: a fitted item is normally owned as well, and FITTED must win. A button
    // beyond the price table gets an empty second line unless it is fitted or owned.
    std::string state = fitted                   ? "FITTED"
                        : Owned(kind, id)    ? "OWNED"
                        : price              ? fmt::format("{} coins", *price)
                                             : "";
    button->text = fmt::format("{}\n{}", name ? *name : "", state);
}

void GarageShop::Save() {
    // coins spent and items bought go to disk at once: a crash in the garage must not lose them
    if (auto* store = SavedStore(engine())) store->Flush();
}

void GarageShop::Say(const std::string& text) {
    if (eng::Label* l = messageLabel.get()) l->SetText(text);
}

void Turntable::OnUpdate() {
    // The world axis keeps the turn level even if the object is tilted. At 20 degrees per second a
    // 0.05 s frame turns it 1 degree, a full circle in 18 s.
    transform().Rotate(eng::Vec3(0, 1, 0), degreesPerSecond * time().unscaledDeltaTime, eng::Space::World);
}
