/*
 * Turns time spans, dates, amounts and hex colours into what the event views show. The span
 * functions share Split, which does the rounding and clamping, so they agree on the same span. Bad
 * input gives a usable result: a negative span reads as zero and a malformed colour gives the
 * fallback.
 */
#include "events/event_format.h"

#include <cstdio>

#include "engine/node.h"
#include "engine/panel_builder.h"
#include "platform/log.h"

namespace glim {

namespace {

struct Parts {
    long long days, hours, minutes;
};

// Rounds down to whole minutes and clamps below zero. 90061 seconds give 1 day, 1 hour and 1
// minute; the last second is dropped.
Parts Split(std::chrono::milliseconds span) {
    const long long seconds = std::max<long long>(0, span.count() / 1000);
    return {seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60};
}

// Returns -1 for a character that is not a hex digit, which EventColor checks for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string DaysHoursMinutes(std::chrono::milliseconds span) {
    const Parts p = Split(span);
    char text[64];
    std::snprintf(text, sizeof text, "%02lldd %02lldh %02lldm", p.days, p.hours, p.minutes);
    return text;
}

std::string DaysHours(std::chrono::milliseconds span) {
    const Parts p = Split(span);
    char text[64];
    std::snprintf(text, sizeof text, "%02lldd %02lldh", p.days, p.hours);
    return text;
}

std::string DaysHoursOrHoursMinutes(std::chrono::milliseconds span) {
    const Parts p = Split(span);
    if (p.days >= 1) return DaysHours(span);
    char text[64];
    std::snprintf(text, sizeof text, "%02lldh %02lldm", p.hours, p.minutes);
    return text;
}

std::string DayMonthYear(DateTime dateTime, char separator) {
    // Flooring to whole days drops the time of day, which year_month_day cannot hold.
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(dateTime)};
    char text[32];
    std::snprintf(text, sizeof text, "%02u%c%02u%c%04d", static_cast<unsigned>(ymd.day()),
                  separator, static_cast<unsigned>(ymd.month()), separator,
                  static_cast<int>(ymd.year()));
    return text;
}

void ShowAmount(eng::Node* group, eng::Node* label, int amount) {
    // A missing group means nothing is shown, and the label is not touched either.
    if (group == nullptr) return;
    group->SetActive(amount > 0);
    if (amount > 0) eng::SetLabel(label, std::to_string(amount));
}

eng::Color EventColor(const std::string& hex, eng::Color fallback) {
    std::string s = hex;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() == 6 || s.size() == 8) {
        // Alpha starts at 1 and keeps that value for six digits, as the loop then fills three
        // channels. "#ff8000" gives 1, 128/255 (about 0.5), 0 and alpha 1.
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < s.size() / 2; ++i) {
            const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
            // One bad digit spoils the whole colour; the value computed from it below is then
            // never returned.
            ok = ok && hi >= 0 && lo >= 0;
            v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (ok) return {v[0], v[1], v[2], v[3]};
    }
    plat::Log().warn("Event colour \"{}\" is not #rrggbb; the default is used", hex);
    return fallback;
}

}  // namespace glim
