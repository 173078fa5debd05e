/*
 * Recognises a picture format from a file name and reads the picture's pixel size out of the raw
 * bytes, without decoding any pixels. DecodePicture hands the bytes to one reader per format,
 * which throws EInvalidGraphic when its checks fail, then stores the format and the bytes
 * themselves in the Picture. The readers share little-endian helpers that do no bounds checks, so
 * each reader must compare the length with the offsets it uses first.
 */
#include "ui/picture_format.h"

#include <cstdlib>

#include "sys/ascii.h"

namespace zuv::ui {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Le16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return Le16(b, at) | (static_cast<std::uint32_t>(Le16(b, at + 2)) << 16);
}
std::int32_t Signed32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(Le32(b, at)); }
std::int16_t Signed16(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(Le16(b, at)); }

// Hundredths of a millimetre, or units of 1/inch inch, to 96-dpi pixels.
int ToPixels(std::int64_t length, std::int64_t unitsPerInch) {
    // Takes the absolute length because a frame may run right to left or bottom to top. Adding
    // half a unit rounds to nearest: 1000 at 2540 per inch is 37.8 and gives 38.
    return static_cast<int>((std::llabs(length) * 96 + unitsPerInch / 2) / unitsPerInch);
}

Size BitmapSize(const Bytes& b) {
    const EInvalidGraphic invalid("Bitmap image is not valid");
    // 26 bytes cover the 14-byte file header and the smallest, 12-byte, bitmap header, so the size
    // fields of that form can be read.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') {
        throw invalid;
    }
    const std::uint32_t headerSize = Le32(b, 14);
    Size size;
    // The 12-byte header stores width and height as unsigned 16-bit values, the later ones as
    // signed 32-bit values.
    if (headerSize == 12) {
        size = {static_cast<int>(Le16(b, 18)), static_cast<int>(Le16(b, 20))};
    } else if (headerSize >= 40 && b.size() >= 14 + 40) {
        // A negative height marks rows stored top-down; only its magnitude is the size.
        size = {Signed32(b, 18), std::abs(Signed32(b, 22))};
    } else {
        throw invalid;
    }
    // Offset 10 holds where the pixels start, which has to lie inside the file.
    if (size.width <= 0 || size.height <= 0 || Le32(b, 10) >= b.size()) {
        throw invalid;
    }
    return size;
}

Size IconSize(const Bytes& b) {
    const EInvalidGraphic invalid("Icon image is not valid");
    // Checks the reserved word, type 1 for icons, and that the directory has at least one entry
    // and fits in the file at 16 bytes per entry.
    if (b.size() < 6 + 16 || Le16(b, 0) != 0 || Le16(b, 2) != 1 || Le16(b, 4) == 0 ||
        b.size() < 6 + 16 * std::size_t{Le16(b, 4)}) {
        throw invalid;
    }
    // Only the first entry's image is checked, as its size is the one returned. The 64-bit sum
    // cannot wrap: offset 0xFFFFFFF0 plus length 0x20 would come to 0x10 in 32 bits and pass.
    const std::uint64_t end = std::uint64_t{Le32(b, 6 + 12)} + Le32(b, 6 + 8);
    if (Le32(b, 6 + 8) == 0 || end > b.size()) {
        throw invalid;
    }
    // The directory stores each side in one byte, where 0 means 256.
    return {b[6] == 0 ? 256 : b[6], b[7] == 0 ? 256 : b[7]};
}

Size PlaceableMetafileSize(const Bytes& b) {
    const EInvalidGraphic invalid("Metafile is not valid");
    constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
    // Needs the 22-byte placeable header and the 18-byte metafile header after it. A zero
    // units-per-inch is refused because ToPixels divides by it.
    if (b.size() < 22 + 18 || Le32(b, 0) != placeableKey || Le16(b, 14) == 0) {
        throw invalid;
    }
    const int inch = static_cast<int>(Le16(b, 14));
    // The header's bounding box is in those units: 0 to 1440 at 1440 per inch gives 96 pixels.
    const Size size{ToPixels(Signed16(b, 10) - Signed16(b, 6), inch), ToPixels(Signed16(b, 12) - Signed16(b, 8), inch)};
    if (size.width == 0 || size.height == 0) {
        throw invalid;
    }
    return size;
}

Size EnhancedMetafileSize(const Bytes& b) {
    const EInvalidGraphic invalid("Metafile is not valid");
    constexpr std::uint32_t emfSignature = 0x464D4520;  // " EMF"
    // The first record must be of type 1, the header, and the file length it declares at offset 48
    // may not exceed the bytes present.
    if (b.size() < 88 || Le32(b, 0) != 1 || Le32(b, 40) != emfSignature || Le32(b, 48) > b.size()) {
        throw invalid;
    }
    constexpr int hundredthsOfMmPerInch = 2540;
    // Widened to 64 bits before subtracting, since the difference of two 32-bit edges can
    // overflow. A frame 5080 wide gives 192 pixels.
    const Size size{ToPixels(std::int64_t{Signed32(b, 32)} - Signed32(b, 24), hundredthsOfMmPerInch),
                    ToPixels(std::int64_t{Signed32(b, 36)} - Signed32(b, 28), hundredthsOfMmPerInch)};
    if (size.width == 0 || size.height == 0) {
        throw invalid;
    }
    return size;
}

// Walks a GIF's blocks: the logical screen's size and each image's delay.
Picture GifPicture(const Bytes& b) {
    const EInvalidGraphic invalid("GIF image is not valid");
    if (b.size() < 13 || (std::string(b.begin(), b.begin() + 6) != "GIF87a" &&
                          std::string(b.begin(), b.begin() + 6) != "GIF89a")) {
        throw invalid;
    }
    Picture picture;
    picture.size = {static_cast<int>(Le16(b, 6)), static_cast<int>(Le16(b, 8))};
    auto colorTableSize = [](std::uint8_t packed) {
        // The top bit says whether a table follows, and the low three bits give its length: 0x80
        // means 2 colours or 6 bytes, 0x87 means 256 colours or 768 bytes.
        return (packed & 0x80) != 0 ? std::size_t{3} << ((packed & 7) + 1) : std::size_t{0};
    };
    std::size_t at = 13 + colorTableSize(b[10]);
    auto need = [&](std::size_t count) {
        // Has to run before each read at the current position, so a file cut short, even one
        // lacking only its trailer, throws instead of reading past the end.
        if (at + count > b.size()) {
            throw invalid;
        }
    };
    auto skipSubBlocks = [&] {
        for (;;) {
            need(1);
            const std::size_t length = b[at++];
            if (length == 0) {
                return;
            }
            need(length);
            at += length;
        }
    };
    int delay = 0;
    for (;;) {
        need(1);
        const std::uint8_t introducer = b[at++];
        if (introducer == 0x3B) {
            break;
        }
        if (introducer == 0x21) {
            need(1);
            const std::uint8_t label = b[at++];
            if (label == 0xF9) {
                need(6);
                // The file counts in hundredths of a second, so 10 becomes 100 ms. The position
                // stays on the block's length byte, letting skipSubBlocks step over this extension
                // like any other.
                delay = static_cast<int>(Le16(b, at + 2)) * 10;
            }
            skipSubBlocks();
        } else if (introducer == 0x2C) {
            need(9);
            const std::size_t localTable = colorTableSize(b[at + 8]);
            at += 9;
            need(localTable + 1);
            at += localTable + 1;  // the table and the LZW code size
            skipSubBlocks();
            picture.frameDelays.push_back(delay);
            // A delay applies just to the next image; without the reset, a later frame with no
            // delay of its own would inherit it.
            delay = 0;
        } else {
            throw invalid;
        }
    }
    if (picture.frameDelays.empty() || picture.size.width == 0 || picture.size.height == 0) {
        throw invalid;
    }
    return picture;
}

}  // namespace

PictureFormat FormatOfExtension(const std::string& path) {
    // Searching for separators along with the dot keeps a dotted folder from counting: "a.b/c"
    // stops at the slash and has no extension.
    const std::size_t dot = path.find_last_of(".\\/:");
    const std::string extension = dot != std::string::npos && path[dot] == '.' ? path.substr(dot) : "";
    const std::string upper = sys::UpperAscii(extension);
    if (upper == ".BMP") {
        return PictureFormat::Bitmap;
    }
    if (upper == ".ICO") {
        return PictureFormat::Icon;
    }
    if (upper == ".WMF") {
        return PictureFormat::Metafile;
    }
    if (upper == ".EMF") {
        return PictureFormat::EnhancedMetafile;
    }
    if (upper == ".GIF") {
        return PictureFormat::Gif;
    }
    throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");
}

Picture DecodePicture(std::vector<std::uint8_t> bytes, PictureFormat format) {
    Picture picture;
    switch (format) {
        case PictureFormat::Bitmap:
            picture.size = BitmapSize(bytes);
            break;
        case PictureFormat::Icon:
            picture.size = IconSize(bytes);
            break;
        case PictureFormat::Metafile:
            picture.size = PlaceableMetafileSize(bytes);
            break;
        case PictureFormat::EnhancedMetafile:
            picture.size = EnhancedMetafileSize(bytes);
            break;
        case PictureFormat::Gif:
            picture = GifPicture(bytes);
            break;
        case PictureFormat::None:
            throw EInvalidGraphic("No picture format");
    }
    // Set after the switch because the GIF case replaces the whole Picture.
    picture.format = format;
    // Not make_shared: without run-time type information its control block
    // asks the library's _Sp_make_shared_tag, whose member brings about 5 KB
    // of the library's locking along into the shipped programs.
    picture.bytes = std::shared_ptr<const std::vector<std::uint8_t>>(new std::vector<std::uint8_t>(std::move(bytes)));
    return picture;
}

}  // namespace zuv::ui
