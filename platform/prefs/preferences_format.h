// Text form of the preferences file (described in preferences.h).
// Used by the store and by its tests; the game never calls it.
#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"

namespace eng {

/// The whole file content for `values`, header first, one key a line.
std::string FormatPreferences(const PreferenceValues& values);

/// Reads a whole file content into `values`. On a fault returns false and sets
/// `error` to "line N: what is wrong" for the first faulty line. `values` then still
/// holds every complete, well-formed line after a correct header (the first of a key
/// that appears twice), so a damaged file loses only what is damaged.
bool ParsePreferences(std::string_view text, PreferenceValues& values, std::string& error);

}  // namespace eng
