#pragma once
// The texts and colours the event views show: remaining times, dates, an event's colour.
#include <chrono>
#include <string>

#include "engine/geometry.h"
#include "state/date_time.h"

namespace eng {
class Node;
}

namespace glim {

// "02d 05h 09m": days, hours and minutes of a non-negative span.
std::string DaysHoursMinutes(std::chrono::milliseconds span);
// "02d 01h" from one whole day on, else "05h 03m".
std::string DaysHoursOrHoursMinutes(std::chrono::milliseconds span);
// "02d 05h".
std::string DaysHours(std::chrono::milliseconds span);
// "dd/MM/yyyy" (or with another separator).
std::string DayMonthYear(DateTime dateTime, char separator = '/');
// A reward amount: `group` (which holds the amount and its icon) shows only for an amount above
// 0, and `label` reads the number.
void ShowAmount(eng::Node* group, eng::Node* label, int amount);
// "#rrggbb" or "#rrggbbaa"; `fallback` (and one log line) for anything else.
eng::Color EventColor(const std::string& hex, eng::Color fallback);

}  // namespace glim
