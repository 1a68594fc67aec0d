#pragma once
// Time as the device reports it: run time since start (monotonic), UTC and local wall clock.
#include <cstdint>

namespace plat {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the application started; never affected by changes of the device clock.
    virtual double RunTime() const = 0;
    // Unix seconds (UTC), with fractions.
    virtual double UtcNow() const = 0;
    // Offset of the device's time zone from UTC in seconds, at the current instant.
    virtual int64_t UtcOffsetSeconds() const = 0;

    // Whole seconds from 1970-01-01 00:00 to the device's local wall-clock time
    // (the time-zone offset is part of the value; this is not the UTC Unix time).
    int64_t LocalUnixTime() const;
    int64_t UtcUnixTime() const;
};

// A clock moved only by its owner: the headless runner advances it per frame, tests set it.
// Run time and the device clock move independently (the player may change the device clock).
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(double utc_start = 1767225600.0 /* 2026-01-01 00:00 UTC */,
                          int64_t utc_offset = 0)
        : utc_(utc_start), offset_(utc_offset) {}

    double RunTime() const override { return run_; }
    double UtcNow() const override { return utc_; }
    int64_t UtcOffsetSeconds() const override { return offset_; }

    // Time passing: both run time and the device clock advance.
    void Advance(double seconds) {
        run_ += seconds;
        utc_ += seconds;
    }
    // The player changes the device clock; run time is untouched.
    void SetDeviceUtc(double utc) { utc_ = utc; }
    void SetUtcOffset(int64_t offset) { offset_ = offset; }
    void SetRunTime(double run) { run_ = run; }

  private:
    double run_ = 0.0;
    double utc_;
    int64_t offset_;
};

}  // namespace plat
