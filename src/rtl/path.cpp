/*
 * Joins and completes paths as plain text, so "..", "." and repeated slashes stay as written.
 */
#include "rtl/path.h"

#include "rtl/current_dir.h"

namespace rtl {

std::string JoinPath(const std::string& directory, const std::string& name) {
    // An empty directory gives "/" + name.
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + '/' + name;
}

std::string ExpandFileName(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return JoinPath(GetCurrentDir(), path);
}

}  // namespace rtl
