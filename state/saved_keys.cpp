/*
 * Applies the rules for progress, coins, vehicle keys and mute directly to the store it is given.
 * The defaults list is the only data kept here, and the FirstRun marker guards its writing.
 * RaiseMaxLevel stores mission numbers without a bound; MaxLevelIndexFromSaved limits them when
 * they are read.
 */
#include "state/saved_keys.h"

#include <algorithm>
#include <limits>

namespace {

std::vector<std::pair<std::string, int32_t>> BuildFirstRunDefaults() {
    using namespace SavedKeys;
    std::vector<std::pair<std::string, int32_t>> defaults = {
        {std::string(FirstRun), kFirstRunDone},
        {std::string(LevelNum), 1},
        {std::string(AmbientSound), 3},
        {std::string(Sea), 3},
        {std::string(Car0), 5},
        {std::string(CarColor0), 0},
        {std::string(CarColor1), 3},
        {std::string(LevelXP), 1},
    };
    // The index comes first: "3Spoiler0", never "Spoiler03".
    for (int i = 0; i <= 9; ++i)
        for (std::string_view suffix : {RingSuffix, SpoilerSuffix, MirrorSuffix})
            defaults.emplace_back(std::to_string(i) + std::string(suffix), 3);
    // Eight named entries plus ten indexes times three suffixes make 38.
    return defaults;
}

}  // namespace

const std::vector<std::pair<std::string, int32_t>>& FirstRunDefaults() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const std::vector<std::pair<std::string, int32_t>> defaults = BuildFirstRunDefaults();
    return defaults;
}

void WriteFirstRunDefaults(eng::PreferencesStore& store) {
    // Any other marker value, including an absent one, writes the whole list over whatever those
    // keys hold.
    if (store.GetInt(SavedKeys::FirstRun) == SavedKeys::kFirstRunDone) return;
    for (const auto& [key, value] : FirstRunDefaults()) store.SetInt(key, value);
}

void RaiseMaxLevel(eng::PreferencesStore& store, int32_t currentMission) {
    // With 4 saved, mission 3 changes nothing and mission 5 stores 5.
    if (store.GetInt(SavedKeys::MaxLevel) < currentMission) store.SetInt(SavedKeys::MaxLevel, currentMission);
}

int32_t AwardCoins(eng::PreferencesStore& store, int32_t amount) {
    // Adding in 64 bits keeps the sum exact before the clamp: 2147483000 + 1000 gives 2147484000,
    // which is stored as 2147483647.
    int64_t sum = int64_t{store.GetInt(SavedKeys::Coins)} + amount;
    auto balance = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
    store.SetInt(SavedKeys::Coins, balance);
    return balance;
}

std::string CarColorKey(int32_t carId) { return std::string(SavedKeys::CarColorPrefix) + std::to_string(carId); }

std::string CarPatternKey(int32_t carId) { return std::string(SavedKeys::CarPatternPrefix) + std::to_string(carId); }

std::string SelectedCarColorKey(const eng::PreferencesStore& store) {
    return CarColorKey(store.GetInt(SavedKeys::CarID));
}

bool IsMuted(const eng::PreferencesStore& store) { return store.GetInt(SavedKeys::Sound) != 0; }

int32_t MaxLevelIndexFromSaved(const eng::PreferencesStore& store) {
    // A saved 12 reads as 10 and a saved -1 as 0; the store itself is not corrected.
    return std::clamp(store.GetInt(SavedKeys::MaxLevel), SavedKeys::kMinLevelIndex, SavedKeys::kMaxLevelIndex);
}
