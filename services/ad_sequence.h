// The ad manager's value types: the networks a sequence can name, the main banner's size and
// one numbered ad sequence of the editor-set list.
//
//   "adSequences": [{"adSequence": ["ADMOBINTERSTITIAL", "EMPTY"], "failOver": "ZENKOADS", "skipFirst": true}, ...]
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/class_info.h"

enum class AdNetwork : int32_t {
    EMPTY = -1,                 ///< a turn without an ad
    ADMOBINTERSTITIAL = 0,      ///< interstitial of the first network
    ZENKOADS = 1,               ///< video ad of the second network
    ADMOBREWARDEDVIDEO = 2,     ///< rewarded video of the first network
    ZENKOADSREWARDEDVIDEO = 3,  ///< rewarded video of the second network
};

/// "EMPTY", "ADMOBINTERSTITIAL", ...; "UNKNOWN" for other values.
std::string_view AdNetworkName(AdNetwork n);
/// The network of that name; false for an unknown name.
bool AdNetworkFromName(std::string_view name, AdNetwork& out);

enum class BannerSize : int32_t { Banner, MediumRectangle, IABBanner, Leaderboard, SmartBanner, AdaptiveBanner };
ENG_ENUM_NAMES(BannerSize, "Banner", "MediumRectangle", "IABBanner", "Leaderboard", "SmartBanner", "AdaptiveBanner")

class AdSequence {
public:
    std::vector<AdNetwork> adSequence;     ///< the networks used in turn; at least one
    AdNetwork failOver = AdNetwork::EMPTY; ///< tried once when the chosen one cannot show
    bool skipFirst = true;                 ///< the first request of a run shows nothing

    int32_t Count() const { return count; }
    void SetCount(int32_t c) { count = c; }
    /// Whether no request has been handled yet; reading it clears it.
    bool IsFirst() {
        bool was = isFirst;
        isFirst = false;
        return was;
    }

private:
    int32_t count = 0;
    bool isFirst = true;
};

template <>
struct eng::FieldTraits<AdNetwork> {
    static bool Read(FieldReader& r, const Json& j, AdNetwork& v);
    static void Copy(const AdNetwork& s, AdNetwork& d, const CloneMap&) { d = s; }
};

template <>
struct eng::FieldTraits<AdSequence> {
    static bool Read(FieldReader& r, const Json& j, AdSequence& v);
    static void Copy(const AdSequence& s, AdSequence& d, const CloneMap&) { d = s; }
};
