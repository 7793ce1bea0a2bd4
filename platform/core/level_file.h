// Reading one level-data file (build list, scene or template) into a JSON document.
//
// Every problem becomes a LoadError that names the file and, where the text can be read
// at all, the object path, the component and the field. A number that no type can hold
// (1e999) is a problem of the value, not of the file's syntax, so it is reported with
// the object and field it belongs to; the file is then not used.
//
// Internal to the level loader.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/level_data.h"

namespace eng {

/// Parses `text` read from `file`; null with errors added when it cannot be used.
std::shared_ptr<Json> ParseLevelText(std::string text, const std::string& file, std::vector<LoadError>& errors);
/// Reads and parses a file; null with errors added when it cannot be read or used.
std::shared_ptr<Json> ParseLevelFile(const std::filesystem::path& path, std::vector<LoadError>& errors);

}  // namespace eng
