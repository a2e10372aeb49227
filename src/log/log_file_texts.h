#pragma once

#include <string>

namespace tarvolinlog {

// Where the log files go and what the files and the notices say. Dates are
// "dd/mm/yyyy", times "hh:nn:ss"; stamps in file names carry no separators.

// workDir/TarvolinLogs
std::string LogFolder(const std::string& workDir);
// logFolder/"ddmmyyyy hhnnss"_temp, without ".log".
std::string TemporaryLogBaseName(const std::string& logFolder, const std::string& dateTimeStamp);
// logFolder/"ddmmyyyy"_daily, without ".log".
std::string DailyLogBaseName(const std::string& logFolder, const std::string& dateStamp);
// workDir/log.tmp
std::string PrintFileName(const std::string& workDir);

std::string TemporaryLogFooter(const std::string& today, const std::string& time);
std::string DailyLogFooter(const std::string& yesterday, const std::string& today, const std::string& time);

// Log was saved to file "<fileName>".
std::string SavedMessage(const std::string& fileName);
// Ends in one blank after the dots.
inline constexpr const char* PrintMessage = "Printing function is not working yet. Log was saved as log.tmp instead... ";

}  // namespace tarvolinlog
