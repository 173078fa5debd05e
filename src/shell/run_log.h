// The plain text log of an unattended run (/LOG="file"): one line per step,
// each written to the file at once, so that a run that ends abruptly still
// leaves what it did. Without a file the lines go nowhere; a line that
// cannot be written does not stop the run it describes.
#pragma once

#include <memory>
#include <string>

#include "sys/system.h"

namespace zuv::shell {

class RunLog {
public:
    // Creates the file, or empties one that exists; false when it cannot.
    bool Open(sys::System& system, const std::string& file);
    // Appends the text and a CRLF line end.
    void Line(const std::string& text);

private:
    std::unique_ptr<sys::File> file_;
};

}  // namespace zuv::shell
