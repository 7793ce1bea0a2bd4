/*
 * Converts ad networks to and from their names through one table and reads networks and whole
 * sequences from JSON. Bad input is reported to the FieldReader and makes the read return false.
 */
#include "services/ad_sequence.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {

// Both lookups search this table: a network without a row is logged as UNKNOWN and its name is
// refused in JSON.
constexpr std::array<std::pair<AdNetwork, std::string_view>, 5> kNames = {{
    {AdNetwork::EMPTY, "EMPTY"},
    {AdNetwork::ADMOBINTERSTITIAL, "ADMOBINTERSTITIAL"},
    {AdNetwork::ZENKOADS, "ZENKOADS"},
    {AdNetwork::ADMOBREWARDEDVIDEO, "ADMOBREWARDEDVIDEO"},
    {AdNetwork::ZENKOADSREWARDEDVIDEO, "ZENKOADSREWARDEDVIDEO"},
}};

}  // namespace

std::string_view AdNetworkName(AdNetwork n) {
    for (auto& [network, name] : kNames)
        if (network == n) return name;
    return "UNKNOWN";
}

bool AdNetworkFromName(std::string_view name, AdNetwork& out) {
    for (auto& [network, n] : kNames)
        if (n == name) {
            out = network;
            return true;
        }
    return false;
}

bool eng::FieldTraits<AdNetwork>::Read(FieldReader& r, const Json& j, AdNetwork& v) {
    std::string name;
    if (!r.ReadString(j, name)) return false;
    if (!AdNetworkFromName(name, v)) {
        r.Error("unknown ad network \"" + name +
                "\" (EMPTY, ADMOBINTERSTITIAL, ZENKOADS, ADMOBREWARDEDVIDEO or ZENKOADSREWARDEDVIDEO)");
        return false;
    }
    return true;
}

bool eng::FieldTraits<AdSequence>::Read(FieldReader& r, const Json& j, AdSequence& v) {
    if (!j.is_object()) {
        r.Error("an ad sequence is an object {\"adSequence\": [...], \"failOver\": ..., \"skipFirst\": ...}");
        return false;
    }
    // Resets first, so omitted keys get the class defaults (failOver EMPTY, skipFirst true)
    // instead of old values.
    v = AdSequence{};
    bool ok = true;
    for (auto& [key, value] : j.items()) {
        // `ok` stands last on purpose: put first, it would short-circuit after one failure and
        // leave later fields unread and their errors unreported.
        if (key == "adSequence") ok = FieldTraits<std::vector<AdNetwork>>::Read(r, value, v.adSequence) && ok;
        else if (key == "failOver") ok = FieldTraits<AdNetwork>::Read(r, value, v.failOver) && ok;
        else if (key == "skipFirst") ok = r.ReadBool(value, v.skipFirst) && ok;
        else {
            r.Error("unknown ad sequence field \"" + key + "\"");
            ok = false;
        }
    }
    // Checked only after clean reads, so a bad network name does not also raise this error.
    if (ok && v.adSequence.empty()) {
        r.Error("an ad sequence needs at least one network in \"adSequence\" (EMPTY for a turn without an ad)");
        ok = false;
    }
    return ok;
}
