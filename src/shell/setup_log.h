// The log of a setup run, for the administrator who deploys it unattended:
// one line per step (what was expanded, created, copied, skipped, written,
// recorded and launched) and one per failure with its reason. Every stage
// reports to the one log it is given; a run without a log file is given
// one that keeps nothing.
#pragma once

#include <memory>
#include <string>

#include "sys/system.h"

namespace zuv::shell {

class SetupLog {
public:
    virtual ~SetupLog() = default;
    virtual void Write(const std::string& line) = 0;
};

// Keeps nothing.
class NoLog final : public SetupLog {
public:
    void Write(const std::string&) override {}
};

// Lines appended to a text file, CR LF after each, every line written
// through at once: a run that ends badly leaves its log up to that point.
class FileLog final : public SetupLog {
public:
    // Creates the file anew; false from Opened() when it cannot be.
    FileLog(sys::System& system, const std::string& path);
    bool Opened() const { return file_ != nullptr; }
    void Write(const std::string& line) override;

private:
    std::unique_ptr<sys::File> file_;
};

}  // namespace zuv::shell
