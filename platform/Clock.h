#pragma once
// The time base of the layer's timers. The program runs on the steady clock; tests use
// the manual clock and advance it, so a 20-second time-out is tested at once and to the tick.

#include <atomic>
#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::milliseconds now() const = 0;
    // True when time passes by itself, so the loop may sleep until the next deadline.
    virtual bool isReal() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::chrono::milliseconds now() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    bool isReal() const override { return true; }
};

class ManualClock final : public Clock {
public:
    std::chrono::milliseconds now() const override { return std::chrono::milliseconds(now_.load()); }
    bool isReal() const override { return false; }
    void advance(std::chrono::milliseconds by) { now_ += by.count(); }

private:
    std::atomic<long long> now_{1'000'000};
};

}  // namespace platform
