/*
 * Reports a timer's creation, changes and end to the application's backend, which calls Fire to
 * run the handler.
 */
#include "ui/timer.h"

#include "ui/application.h"
#include "ui/form.h"

namespace zuv::ui {

Timer::Timer(Form& owner, std::string name) : owner_(owner), name_(std::move(name)) {
    owner_.App().GetBackend().TimerChanged(*this);
}

// The backend is reached through the owner, so the form must outlive its timers.
Timer::~Timer() { owner_.App().GetBackend().TimerDestroyed(*this); }

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    owner_.App().GetBackend().TimerChanged(*this);
}

void Timer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    owner_.App().GetBackend().TimerChanged(*this);
}

void Timer::Fire() {
    if (OnTimer) {
        owner_.App().DispatchEvent(OnTimer);
    }
}

}  // namespace zuv::ui
