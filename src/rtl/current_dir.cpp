#include "rtl/current_dir.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace rtl {

std::string GetCurrentDir() {
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE: the path is longer than the buffer.
        if (errno != ERANGE) throw std::system_error(errno, std::generic_category(), "getcwd");
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace rtl
