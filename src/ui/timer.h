// A timer of a form: when enabled, OnTimer runs every Interval milliseconds
// until it is disabled. Enabling it, or changing the interval, starts the
// interval anew.
#pragma once

#include <functional>
#include <string>

namespace zuv::ui {

class Form;

class Timer {
public:
    Timer(Form& owner, std::string name);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    Form& Owner() const { return owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    // Enabled with an interval: the backend counts it down.
    bool Running() const { return enabled_ && interval_ > 0; }

    std::function<void()> OnTimer;

    // For the backends: the interval has passed. Runs OnTimer as an event.
    void Fire();

private:
    Form& owner_;
    std::string name_;
    bool enabled_ = true;
    int interval_ = 1000;
};

}  // namespace zuv::ui
