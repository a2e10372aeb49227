#pragma once

#include <string>
#include <vector>

namespace rtl {

// Writes the lines to a file, each followed by CR LF, in the locale's 8-bit
// codeset; a UTF-8 codeset gets the byte-order mark EF BB BF first. An
// existing file is replaced as a whole: the new content goes to a temporary
// file beside it, is flushed to the disk and only then takes the old file's
// name, so a failed write (a full disk) leaves the old file as it was.
// Throws EFCreateError when the file cannot be created or put in place, and
// EWriteError when writing fails after it was created.
void SaveLinesToFile(const std::string& fileName, const std::vector<std::string>& lines);

}  // namespace rtl
