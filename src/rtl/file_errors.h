#pragma once

#include <stdexcept>
#include <string>

namespace rtl {

// A file that could not be created or could not take the place of the old
// one. The text names the full path and the system's reason:
// Cannot create file "/home/u/x.log". Permission denied.
class EFCreateError : public std::runtime_error {
public:
    EFCreateError(const std::string& fullPath, int errorNumber);
};

// Writing to a file that was created failed, typically on a full disk.
class EWriteError : public std::runtime_error {
public:
    EWriteError();
};

}  // namespace rtl
