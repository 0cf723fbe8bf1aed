// The host's clock as its user reads it: a date and a time of day in the user's own zone.
#pragma once

#include <chrono>

std::chrono::local_seconds LocalTime_Now();
