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
/// `error` to "line N: what is wrong"; `values` is then unspecified.
bool ParsePreferences(std::string_view text, PreferenceValues& values, std::string& error);

}  // namespace eng
