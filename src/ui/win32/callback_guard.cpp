#include "ui/win32/callback_guard.h"

#include <exception>
#include <utility>

namespace zuv::ui::win32 {

namespace {

// One GUI thread runs every procedure of ours.
std::exception_ptr kept;

}  // namespace

void KeepEscapedException() noexcept {
    if (!kept) kept = std::current_exception();
}

void RethrowEscapedException() {
    if (!kept) return;
    std::exception_ptr escaped = std::move(kept);
    kept = nullptr;
    std::rethrow_exception(escaped);
}

}  // namespace zuv::ui::win32
