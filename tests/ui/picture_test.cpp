// Picture files: the format by extension, each format's header, damaged
// files; and the picture views that show them, on every backend.
#include <gtest/gtest.h>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "sys/exception.h"
#include "ui/picture_view.h"

namespace zuv::ui::test {
namespace {

TEST(PictureFormat, TheExtensionChoosesTheFormatInAnyCase) {
    EXPECT_EQ(FormatOfExtension("C:\\x\\logo.BMP"), PictureFormat::Bitmap);
    EXPECT_EQ(FormatOfExtension("logo.ico"), PictureFormat::Icon);
    // The dot in the folder name does not count, only the one in the file name.
    EXPECT_EQ(FormatOfExtension("a.b\\logo.Wmf"), PictureFormat::Metafile);
    EXPECT_EQ(FormatOfExtension("logo.emf"), PictureFormat::EnhancedMetafile);
    EXPECT_EQ(FormatOfExtension("logo.gif"), PictureFormat::Gif);
    // The third name has its dot in the folder and so no extension at all. In the fourth only the
    // last part, .txt, counts.
    for (const char* name : {"logo.jpg", "logo", "dir.bmp\\logo", "logo.bmp.txt"}) {
        try {
            FormatOfExtension(name);
            ADD_FAILURE() << name << " has a picture format";
        } catch (const EInvalidGraphic& error) {
            // Finding the text at position 0 means that the message starts with it. The rest
            // differs from name to name.
            EXPECT_EQ(error.Message().rfind("Unknown picture file extension (", 0), 0u) << error.Message();
        }
    }
    try {
        // The loop above has already shown that this name is refused, so only the full message is
        // checked here.
        FormatOfExtension("logo.jpg");
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Unknown picture file extension (.jpg)");
    }
}

TEST(PictureFormat, ReadsEachFormatsSizeAndAGifsFrames) {
    const struct {
        const char* name;
        PictureFormat format;
        Size size;
    } cases[] = {
        {"picture.bmp", PictureFormat::Bitmap, {40, 30}},
        {"picture.ico", PictureFormat::Icon, {32, 32}},
        {"picture.wmf", PictureFormat::Metafile, {96, 48}},
        {"picture.emf", PictureFormat::EnhancedMetafile, {64, 48}},
        {"animation.gif", PictureFormat::Gif, {48, 32}},
    };
    for (const auto& c : cases) {
        const Picture picture = DecodePicture(FixtureBytes(c.name), c.format);
        EXPECT_EQ(picture.format, c.format) << c.name;
        EXPECT_EQ(picture.size, c.size) << c.name;
        // The picture keeps the file's bytes at full length, not just what was read from the
        // header.
        EXPECT_EQ(picture.bytes->size(), FixtureBytes(c.name).size()) << c.name;
    }
    // One delay for each of the three frames.
    EXPECT_EQ(DecodePicture(FixtureBytes("animation.gif"), PictureFormat::Gif).frameDelays,
              (std::vector<int>{200, 200, 200}));
}

TEST(PictureFormat, DamagedOrMistypedFilesAreRefused) {
    // Cuts a copy of the fixture down to its first bytes. The size must be smaller than the file,
    // because resize would otherwise pad it with zeros instead of cutting it.
    auto truncated = [](const char* name, std::size_t size) {
        std::vector<std::uint8_t> bytes = FixtureBytes(name);
        bytes.resize(size);
        return bytes;
    };
    // Covers an empty file, files cut short and whole files given under another format's name. The
    // last kind shows that the content is checked against the format asked for. Both metafile
    // formats share one message.
    const struct {
        std::vector<std::uint8_t> bytes;
        PictureFormat format;
        const char* message;
    } cases[] = {
        {{}, PictureFormat::Bitmap, "Bitmap image is not valid"},
        {truncated("picture.bmp", 40), PictureFormat::Bitmap, "Bitmap image is not valid"},
        {FixtureBytes("picture.ico"), PictureFormat::Bitmap, "Bitmap image is not valid"},
        {truncated("picture.ico", 200), PictureFormat::Icon, "Icon image is not valid"},
        {FixtureBytes("picture.emf"), PictureFormat::Metafile, "Metafile is not valid"},
        {FixtureBytes("picture.wmf"), PictureFormat::EnhancedMetafile, "Metafile is not valid"},
        {truncated("animation.gif", 100), PictureFormat::Gif, "GIF image is not valid"},
        {truncated("animation.gif", 13), PictureFormat::Gif, "GIF image is not valid"},
        {FixtureBytes("picture.bmp"), PictureFormat::Gif, "GIF image is not valid"},
    };
    for (const auto& c : cases) {
        try {
            DecodePicture(c.bytes, c.format);
            // Reports the case and lets the loop go on, so one wrongly accepted file does not hide
            // the others.
            ADD_FAILURE() << "decoded: " << c.message << ", " << c.bytes.size() << " bytes";
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

class PictureViewTest : public BackendTest {
protected:
    // The members are built in the order declared below, the form first. AddFixtures puts the
    // files into the test's file system and returns the folder that the tests load from.
    PictureViewTest() : window(App(), "Pictures"), folder(AddFixtures(Files())) {
        window.SetCaption("Pictures");
        window.SetClientSize(400, 300);
        window.Show();
    }
    Form window;
    std::string folder;
};
ZUV_ON_EVERY_BACKEND(PictureViewTest);

// The size a sized view takes is its picture's as the screen shows it: the
// file's own at 96 dots per inch (win32_windows_test.cpp has the others).
TEST_P(PictureViewTest, ASizedViewTakesItsPicturesSizeAndAFixedOneKeepsItsOwn) {
    PictureView sized(window, "Image1");
    sized.SetAutoSize(true);
    sized.SetBounds(8, 8, 10, 10);
    PictureView fixed(window, "Image4");
    fixed.SetBounds(5, 100, 105, 105);
    // Asks for the size of the picture held at the moment of the call, so it has to be called
    // again after each load.
    auto shown = [&] { return App().GetBackend().PictureSize(sized.GetPicture()); };
    // Only the first entry spells out its type, and the others are converted to it. The sizes
    // differ from one file to the next, so a view that kept its former size would be noticed.
    for (const auto& [name, size] : {std::pair{"picture.bmp", Size{40, 30}}, {"picture.ico", {32, 32}},
                                     {"picture.wmf", {96, 48}}, {"picture.emf", {64, 48}}, {"animation.gif", {48, 32}}}) {
        sized.LoadFromFile(folder + "\\" + name);
        fixed.LoadFromFile(folder + "\\" + name);
        EXPECT_EQ(sized.GetPicture().size, size) << name;
        EXPECT_EQ(sized.Bounds(), (Rect{8, 8, shown().width, shown().height})) << name;
        // The headless backend shows a picture at the file's own size, so here the exact numbers
        // can be checked as well.
        if (std::string(GetParam().name) == "headless") {
            EXPECT_EQ(shown(), size) << name;
        }
        EXPECT_EQ(fixed.Bounds(), (Rect{5, 100, 105, 105})) << name;
    }
    // A stock icon resizes the view just as a file does: the GIF loaded last was 48 wide, the icon
    // is 32.
    sized.LoadStockIcon(StockIcon::Information);
    EXPECT_EQ(sized.GetPicture().size, (Size{32, 32}));
    EXPECT_EQ(sized.Bounds(), (Rect{8, 8, shown().width, shown().height}));
    EXPECT_EQ(sized.GetPicture().stockIcon, StockIcon::Information);
}

TEST_P(PictureViewTest, AFailedLoadKeepsThePictureAndReportsWhy) {
    // Starts like a bitmap but ends after five bytes, so the extension is accepted and the content
    // is not.
    Files().PutFile(folder + "\\broken.bmp", "BM\x01\x02\x03");
    PictureView view(window, "Image4");
    view.SetBounds(5, 5, 105, 105);
    // Loads a good picture first, so that the failed loads have something to keep.
    view.LoadFromFile(folder + "\\picture.ico");
    // The three loads fail for different reasons: damaged content, an extension without a picture
    // format, and a file that is not there. The last has a different exception type, so a caller
    // can tell it from a bad picture.
    EXPECT_THROW(view.LoadFromFile(folder + "\\broken.bmp"), EInvalidGraphic);
    EXPECT_THROW(view.LoadFromFile(folder + "\\picture.txt"), EInvalidGraphic);
    EXPECT_THROW(view.LoadFromFile(folder + "\\absent.bmp"), sys::EFOpenError);
    EXPECT_EQ(view.GetPicture().format, PictureFormat::Icon);
}

TEST_P(PictureViewTest, TheAnimatedViewTakesTheGifsSizeAndAnimatesWhateverItsName) {
    // Stores the animation under an extension that names no picture format, to show that this view
    // goes by the content.
    AddFile(Files(), folder + "\\anim.dat", FixtureBytes("animation.gif"));
    AnimatedPictureView view(window, "Image3");
    // The view takes the picture's size without SetAutoSize being called, so the 1 by 1 given here
    // is replaced on loading.
    view.SetBounds(5, 5, 1, 1);
    EXPECT_FALSE(view.Animating());
    view.LoadFromFile(folder + "\\anim.dat");
    EXPECT_TRUE(view.Animating());
    EXPECT_EQ(view.GetPicture().size, (Size{48, 32}));
    const Size shown = App().GetBackend().PictureSize(view.GetPicture());
    EXPECT_EQ(view.Bounds(), (Rect{5, 5, shown.width, shown.height}));
    EXPECT_EQ(view.GetPicture().frameDelays.size(), 3u);
    // The file is a valid bitmap, yet this view accepts only GIFs. The refusal leaves the loaded
    // animation in place.
    EXPECT_THROW(view.LoadFromFile(folder + "\\picture.bmp"), EInvalidGraphic);
    EXPECT_EQ(view.GetPicture().format, PictureFormat::Gif);
}

}  // namespace
}  // namespace zuv::ui::test
