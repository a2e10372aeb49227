/*
 * Builds the exception texts, turning the system's reason into one sentence.
 */
#include "rtl/file_errors.h"

#include "rtl/os_error_text.h"

namespace rtl {

namespace {

std::string Sentence(std::string text) {
    // Trailing spaces and periods go before one period is added; a text made only of them becomes
    // ".".
    text.erase(text.find_last_not_of(" .") + 1);
    return text + '.';
}

}  // namespace

EFCreateError::EFCreateError(const std::string& fullPath, int errorNumber)
    : std::runtime_error("Cannot create file \"" + fullPath + "\". " + Sentence(SysErrorMessage(errorNumber))) {}

EWriteError::EWriteError() : std::runtime_error("Stream write error") {}

}  // namespace rtl
