#pragma once

#include <string>

namespace rtl {

// Creates one directory; true when it was created. Callers that only need
// the directory to be there ignore the result: a directory that already
// exists, or one that cannot be made, shows up when a file is written in it.
bool CreateDir(const std::string& path);

}  // namespace rtl
