#pragma once

namespace tarvolinlog {

// The day's running outage time. The figures are whole numbers held as
// doubles; the outage tracking keeps hours * 3600 + minutes * 60 + seconds
// equal to the total, and the log window reads them for its summary and
// zeroes them when a day is closed or the user resets it.
struct TDayTotals {
    double dayTotalSeconds = 0;
    double dayHours = 0;
    double dayMinutes = 0;
    double daySeconds = 0;

    void Reset() { *this = TDayTotals{}; }
};

}  // namespace tarvolinlog
