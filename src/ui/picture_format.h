// Picture files as the picture views take them: the format chosen by the
// file name's extension, and each format's header read for the picture's
// size (and a GIF's frames), so a damaged or mistyped file fails to load
// with a clear message before anything is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sys/exception.h"
#include "ui/types.h"

namespace zuv::ui {

enum class PictureFormat { None, Bitmap, Icon, Metafile, EnhancedMetafile, Gif };

struct Picture {
    PictureFormat format = PictureFormat::None;
    Size size;
    // A GIF's frames: each one's delay in milliseconds (0 when the file
    // gives none).
    std::vector<int> frameDelays;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    // A system icon shown instead of a file's picture.
    std::optional<StockIcon> stockIcon;

    bool Empty() const { return format == PictureFormat::None && !stockIcon; }
};

// A picture that cannot be loaded: unknown extension, or not a valid file of
// its format.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// .bmp, .ico, .wmf, .emf or .gif in any letter case; otherwise
// EInvalidGraphic "Unknown picture file extension (.ext)".
PictureFormat FormatOfExtension(const std::string& path);

// Reads the header of a picture file of the given format. Metafiles must be
// placeable (WMF) or enhanced (EMF); sizes are at 96 pixels per inch.
Picture DecodePicture(std::vector<std::uint8_t> bytes, PictureFormat format);

// The size of a system icon.
constexpr Size StockIconSize{32, 32};

}  // namespace zuv::ui
