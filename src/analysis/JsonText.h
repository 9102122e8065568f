#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zenoku::analysis {

/// A JSON report as the command line prints it and the window saves it: indented by two
/// spaces, with a final line feed, so both write the same bytes.
inline std::string jsonText(const nlohmann::ordered_json& json) {
    return json.dump(2) + '\n';
}

} // namespace zenoku::analysis
