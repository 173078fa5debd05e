// One pass of the segment reader over a set for a zuvset command: the
// platform's files, the terminal's answers, the reading place, a progress
// line that follows the segments, and a failure message that names the
// set's directory when a segment could not be found.
#pragma once

#include <memory>
#include <string>

#include "media/seg_expander.h"
#include "options.h"
#include "progress_line.h"
#include "reading_place.h"
#include "sys/exception.h"
#include "sys/system.h"
#include "terminal_prompts.h"

namespace zuv::zuvset {

// Why a set could not be read, for the user.
class SetReadError : public Exception {
public:
    using Exception::Exception;
};

class SetSession {
public:
    // Raises SetReadError when the set directory is not there.
    explicit SetSession(const ReadOptions& options);
    SetSession(const SetSession&) = delete;
    SetSession& operator=(const SetSession&) = delete;

    sys::System& System() { return *system_; }
    media::TSegExpander& Expander() { return *expander_; }
    ProgressLine& Progress() { return progress_; }
    // The line the progress shows for the segment being read, to build on.
    const std::string& Segment() const { return segment_; }

    // Expands the set with the handlers the command has set; an archive
    // layer or segment failure becomes a SetReadError with its text.
    void Run();

    // A full path in the form both the platform's files and the standard
    // library take, made before the reading place may change the current
    // directory.
    static std::string FullPath(const std::string& path);

private:
    std::unique_ptr<sys::System> system_;
    const std::string setDirectory_;
    ProgressLine progress_;
    TerminalPrompts prompts_{progress_};
    std::unique_ptr<ReadingPlace> place_;
    std::unique_ptr<media::TSegExpander> expander_;
    std::string segment_;
};

}  // namespace zuv::zuvset
