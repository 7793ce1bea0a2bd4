// A quick reader for well-formed JSON, for the level files every start reads.
//
// nlohmann's parser goes through its input a character at a time and keeps a copy of each
// token for its error messages; on our scenes and templates that is most of a start's parse
// time. This reader builds the same document (the same value types, numbers rounded the same,
// the last of two equal keys kept) in one pass over the text, and gives up on anything it is
// not sure of: a syntax error, a number it cannot hold, text that is not UTF-8, nesting
// deeper than it goes. The caller then parses with nlohmann, which names the problem.
//
// Internal to the level loader.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/level_data.h"

namespace eng {

/// The document in `text`, exactly as nlohmann would parse it; nothing where it gives up.
std::optional<Json> ParsePlainJson(std::string_view text);

}  // namespace eng
