/*
 * Sets up the segment reader for one set and runs it. The constructor checks the directory, then
 * makes the reading place and the reader that works in it; callers add their handlers through
 * Expander() before Run(), which turns reader failures into SetReadError.
 */
#include "set_session.h"

#include <filesystem>

#include "media/seg_error.h"
#include "sys/platform.h"

namespace zuv::zuvset {

std::string SetSession::FullPath(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

SetSession::SetSession(const ReadOptions& options)
    : system_(sys::CreatePlatformSystem()), setDirectory_(FullPath(options.set)) {
    const auto attributes = system_->GetAttributes(setDirectory_);
    if (!attributes || (*attributes & sys::attr::Directory) == 0) {
        throw SetReadError(options.set + " is not a directory");
    }
    // From here on the current directory may be another one, so relative paths must have been
    // through FullPath already.
    place_ = std::make_unique<ReadingPlace>(setDirectory_);
    expander_ = std::make_unique<media::TSegExpander>(*system_, prompts_);
    expander_->SegPopUp = false;
    expander_->SetSegBaseName(options.base);
    expander_->SetSegDir(place_->SegDir());
    expander_->SetSegTmpDir(place_->SegTmpDir());
    expander_->Key = options.key;
    expander_->OnSegBefore = [this](media::TSegMode, const std::string& name, std::uint16_t) {
        segment_ = name;
        progress_.Show(segment_);
    };
}

void SetSession::Run() {
    try {
        expander_->ExpandAll();
    } catch (const media::ESegError& error) {
        progress_.Clear();
        // A question nobody could answer is the real cause, so it leads the message, with the full
        // set directory, before the reader's own text.
        if (!prompts_.Unanswered().empty()) {
            throw SetReadError(prompts_.Unanswered() + " (set directory " + setDirectory_ + "): " + error.Message());
        }
        throw SetReadError(error.Message());
    } catch (const Exception& error) {
        progress_.Clear();
        throw SetReadError(error.Message());
    }
    progress_.Clear();
}

}  // namespace zuv::zuvset
