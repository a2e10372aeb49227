/*
 * Makes the directory with mkdir; the process umask narrows mode 0777.
 */
#include "rtl/create_dir.h"

#include <sys/stat.h>

namespace rtl {

bool CreateDir(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

}  // namespace rtl
