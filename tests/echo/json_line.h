#pragma once

#include <string>
#include <utility>
#include <vector>

namespace echotest {

// The members of one flat JSON object line, in order. Strings come back with
// their escapes resolved as far as ASCII goes (\u00XX above 127 stays as
// written); numbers as their digits. A line that is no flat JSON object
// raises std::runtime_error.
using TJsonFields = std::vector<std::pair<std::string, std::string>>;
TJsonFields ParseJsonLine(const std::string& line);

// The value of one member; std::out_of_range when it is missing.
std::string Field(const TJsonFields& fields, const std::string& key);
std::vector<std::string> Keys(const TJsonFields& fields);

}  // namespace echotest
