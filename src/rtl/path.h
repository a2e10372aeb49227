#pragma once

#include <string>

namespace rtl {

// directory + "/" + name; a directory that already ends in "/" (the root)
// gets no second one.
std::string JoinPath(const std::string& directory, const std::string& name);

// A relative path taken from the current directory; an absolute one as is.
std::string ExpandFileName(const std::string& path);

}  // namespace rtl
