/*
 * Breaks the system time into the local zone's calendar fields and rebuilds them as a zoneless
 * time point in whole seconds.
 */
#include "common/local_time.h"

#include <ctime>

std::chrono::local_seconds LocalTime_Now() {
  using namespace std::chrono;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  const year_month_day date{year{local.tm_year + 1900}, month(local.tm_mon + 1),
                            day(local.tm_mday)};
  return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}
