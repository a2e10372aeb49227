/*
 * Builds the paths of the log folder, the temporary and daily log files and the print file from
 * the working directory, along with the footers and notices the log window writes. Each function
 * only joins strings and touches no files.
 */
#include "log/log_file_texts.h"

#include "rtl/path.h"

namespace tarvolinlog {

std::string LogFolder(const std::string& workDir) { return rtl::JoinPath(workDir, "TarvolinLogs"); }

std::string TemporaryLogBaseName(const std::string& logFolder, const std::string& dateTimeStamp) {
    // The caller adds ".log", and the time in the stamp gives each save on a date its own name.
    return rtl::JoinPath(logFolder, dateTimeStamp + "_temp");
}

std::string DailyLogBaseName(const std::string& logFolder, const std::string& dateStamp) {
    // There is one name per date stamp, so every daily save for the same date gets the same path.
    return rtl::JoinPath(logFolder, dateStamp + "_daily");
}

std::string PrintFileName(const std::string& workDir) { return rtl::JoinPath(workDir, "log.tmp"); }

std::string TemporaryLogFooter(const std::string& today, const std::string& time) {
    return "Temporary log was created by program Quelvaris " + today + " at " + time + ".";
}

std::string DailyLogFooter(const std::string& yesterday, const std::string& today, const std::string& time) {
    return "Daily log for " + yesterday + " was created by program Quelvaris " + today + " at " + time + ".";
}

std::string SavedMessage(const std::string& fileName) { return "Log was saved to file \"" + fileName + "\"."; }

}  // namespace tarvolinlog
