// The main screen over a machine in memory on the headless window system:
// the start-up sequence, the work directory, the script applied to the
// screen, the layout rules and the picture panel.
#include "app/main_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "harness/fixtures.h"
#include "media/distribution_fixture.h"
#include "ui/application.h"

namespace zuv::app {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using media::test::DistDir;
using media::test::WorkDir;

// A main screen on a machine whose Windows directory is C:\WINDOWS, on a
// 1024 x 768 screen.
class MainScreen : public ::testing::Test, protected media::test::Distribution {
protected:
    // The form is made on the first call and the same one is returned afterwards, so
    // commandLineDir counts only on that first call. A test that needs several screens builds its
    // own Distribution for each.
    TMainSetup& Screen(const std::string& commandLineDir = "") {
        if (screen == nullptr) screen = &app.CreateForm<TMainSetup>(machine, commandLineDir, log);
        return *screen;
    }
    // Shows the main screen as the message loop does: a failure of the
    // start-up goes to an error box.
    void Show(const std::string& commandLineDir = "") {
        // The form is created before the event is dispatched, so only the work done in Show() runs
        // under the application's error handling. A test that wants the exception itself calls the
        // form directly.
        TMainSetup& main = Screen(commandLineDir);
        app.DispatchEvent([&main] { main.Show(); });
    }

    TMainSetup* screen = nullptr;
    shell::NoLog log;
};

TEST_F(MainScreen, StartUpFixesTheDirectories) {
    // An argument replaces the current directory as the source and is resolved against it: from
    // C:\DIST, "..\Copy of set" gives C:\Copy of set\. SourceDir ends in a backslash, while
    // CommandLineDir keeps the argument as it was typed.
    const struct {
        const char* current;
        const char* argument;
        const char* sourceDir;
        const char* commandLineDir;
    } cases[] = {
        {"C:\\DIST", "", "C:\\DIST\\", ""},
        {"C:\\", "C:\\Copy of set", "C:\\Copy of set\\", "C:\\Copy of set"},
        {"C:\\DIST", "..\\Copy of set", "C:\\Copy of set\\", "..\\Copy of set"},
        {"A:\\", "", "A:\\", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        // Each case needs a new machine. A start-up leaves its work directory behind, and a second
        // one on the same machine would find the name WorkDir taken and draw another.
        media::test::Distribution d;
        d.machine.AddDrive('A');
        d.machine.CreateDirectory("C:\\DIST");
        d.machine.CreateDirectory("C:\\Copy of set");
        // The first and last cases take their source from this directory, so the case stops here
        // if it cannot be set.
        ASSERT_TRUE(d.machine.SetCurrentDirectory(c.current));
        shell::NoLog noLog;
        TMainSetup& main = d.app.CreateForm<TMainSetup>(d.machine, c.argument, noLog);
        // Called without DispatchEvent, so a failing start-up throws into the test and no error
        // box hides it.
        main.Show();
        EXPECT_EQ(main.State().SourceDir, c.sourceDir);
        EXPECT_EQ(main.State().CommandLineDir, c.commandLineDir);
        EXPECT_EQ(main.State().SystemDrive, "C:\\");
        EXPECT_EQ(main.State().WorkDir, WorkDir);
        EXPECT_TRUE(d.machine.IsPrivateDirectory(WorkDir));
        EXPECT_TRUE(main.Timer1.Enabled());
    }
}

TEST_F(MainScreen, AnArgumentThatIsNoDirectoryStopsTheStartUpWithAnErrorBox) {
    // This script would change the header if the start-up went on. The header check below
    // therefore shows that the script was not applied after the failure.
    PutText(DistDir + "\\install.cfg", "[Setup - Main]\r\nHeader=Sample 1.0\r\n");
    machine.SetCurrentDirectory(DistDir);
    backend.Script().Answer("Cannot change to the directory C:\\nowhere", ui::ModalResult::Ok);
    Show("C:\\nowhere");

    // An answer left over would mean that the error box never appeared.
    EXPECT_THAT(backend.Script().Unused(), ElementsAre());
    EXPECT_FALSE(Screen().Timer1.Enabled());
    EXPECT_EQ(Screen().Setup_Header.Caption(), shell::InitialHeaderText);
    EXPECT_EQ(Screen().State().CommandLineDir, "");
}

// Everything in the work directory is the run's own; only what cannot go
// (an open file) stays, and the directory with it. Once removed, the name
// is forgotten: a directory made there afterwards is somebody else's.
TEST_F(MainScreen, EmptyingTheWorkDirectoryTakesReadOnlyFilesAndForgetsTheDirectoryOnceRemoved) {
    Show();
    ASSERT_EQ(Screen().State().WorkDir, WorkDir);
    for (const char* name : {"a.txt", "b.dll", "readonly.txt", "open.txt", "sub\\inner.txt"}) {
        PutText(WorkDir + "\\" + name, name);
    }
    machine.SetAttributes(WorkDir + "\\readonly.txt", sys::attr::ReadOnly);
    // The open handle makes the deletion of this file fail, so it has to live until the first
    // emptying has been checked.
    auto open = machine.OpenFile(WorkDir + "\\open.txt", sys::FileAccess::Read, sys::FileShare::DenyWrite,
                                 sys::FileCreate::OpenExisting);
    ASSERT_TRUE(open);

    Screen().EmptyWorkDir();
    // Only files directly in the work directory are deleted. The subdirectory is not entered, so
    // inner.txt survives without being open or read-only.
    EXPECT_THAT(Entries(WorkDir), UnorderedElementsAre("open.txt", "sub"));
    EXPECT_THAT(Entries(WorkDir + "\\sub"), ElementsAre("inner.txt"));
    // The name is kept as long as the directory exists, so that a later call can try again.
    EXPECT_EQ(Screen().State().WorkDir, WorkDir);

    // With the handle closed, and the subdirectory taken away by hand because EmptyWorkDir leaves
    // it alone, nothing stops the next call from removing the directory itself.
    open.reset();
    machine.DeleteFile(WorkDir + "\\sub\\inner.txt");
    machine.RemoveDirectory(WorkDir + "\\sub");
    Screen().EmptyWorkDir();
    EXPECT_FALSE(Exists(WorkDir));
    EXPECT_EQ(Screen().State().WorkDir, "");

    // This makes the directory again under the old name. If the name were still remembered, the
    // third call would delete the file.
    PutText(WorkDir + "\\theirs.txt", "made later by someone else");
    Screen().EmptyWorkDir();
    EXPECT_THAT(Entries(WorkDir), ElementsAre("theirs.txt"));
}

TEST_F(MainScreen, TheScriptSetsColoursHeadersAndFonts) {
    // The colours are written in three notations: $ and 0x before hexadecimal digits, and plain
    // decimal, where 255 gives 0x0000FF.
    PutText(DistDir + "\\install.cfg",
            "[Setup - Main]\r\nDither From=$0000FF\r\nDither To=0x00FF00\r\nHeader=Sample 1.0\r\n"
            "Header Font Name=Arial\r\nHeader Font Size=30\r\nHeader Font Color=255\r\nHeader Font Shadow=$808080\r\n"
            "Header2=Made by us\r\nHeader2 Font Size=12\r\n");
    machine.SetCurrentDirectory(DistDir);
    Show();
    const TMainSetup& main = Screen();

    EXPECT_EQ(main.MainScreen.FromColor(), 0x0000FFu);
    EXPECT_EQ(main.MainScreen.ToColor(), 0x00FF00u);
    // The form's own colour follows the start of the dither, not its end.
    EXPECT_EQ(main.GetColor(), 0x0000FFu);
    EXPECT_EQ(main.Setup_Header.Caption(), "Sample 1.0");
    EXPECT_EQ(main.Setup_Header.GetFont(), (ui::Font{"Arial", 40, 0x0000FF}));
    EXPECT_EQ(main.Setup_Header.ShadowColor(), 0x808080u);
    EXPECT_EQ(main.Setup_Header2.Caption(), "Made by us");
    // Keys left out leave the line as designed.
    EXPECT_EQ(main.Setup_Header2.GetFont(), (ui::Font{"Times New Roman", 16, ui::colors::Black}));
    EXPECT_EQ(main.Setup_Header2.ShadowColor(), ui::colors::White);
    EXPECT_EQ(main.Setup_Copyright.Caption(), CopyrightNotice);
    // The first header line also serves as the product's title.
    EXPECT_EQ(Screen().State().ProductTitle, "Sample 1.0");
}

TEST_F(MainScreen, WithoutAScriptTheScreenKeepsItsDesignButTheFirstHeaderLine) {
    Show();
    EXPECT_EQ(Screen().Setup_Header.Caption(), "ZUV - Ostravel 32Bit");
    EXPECT_EQ(Screen().Setup_Header.GetFont(), (ui::Font{"Impact", 35, ui::colors::Black}));
    EXPECT_EQ(Screen().Setup_Header2.Caption(), shell::InitialCreditLine);
    EXPECT_EQ(Screen().GetColor(), ui::colors::Blue);
}

TEST_F(MainScreen, TheFooterSwitchHearsEitherHeaderInAnyLetterCase) {
    // The word is looked for as a run of letters within either line, so it may stand inside a
    // longer text. A space or a hyphen in the middle of it breaks the match, as the last case
    // shows.
    const struct {
        const char* header;
        const char* header2;
        const char* footer;
    } cases[] = {
        {"TicketMaster Suite", "", FooterCreditLine},
        {"Plain", "by ticketmaster", FooterCreditLine},
        {"Ticket Master", "ticket-master", CopyrightNotice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        media::test::Distribution d;
        // No current directory is set here: the machine starts in the root of C:, so the script is
        // found there.
        d.PutText("C:\\install.cfg", std::string("[Setup - Main]\r\nHeader=") + c.header + "\r\nHeader2=" + c.header2);
        shell::NoLog noLog;
        TMainSetup& main = d.app.CreateForm<TMainSetup>(d.machine, "", noLog);
        main.Show();
        EXPECT_EQ(main.Setup_Copyright.Caption(), c.footer);
    }
}

TEST_F(MainScreen, TheLayoutFollowsTheScreen) {
    TMainSetup& main = Screen();
    // The form has not been shown yet, so these positions come from its creation alone. The corner
    // picture, for instance, starts at 976 and is 32 wide, which leaves 16 pixels to the right
    // edge.
    EXPECT_EQ(main.Bounds(), (ui::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(main.MainScreen.Bounds(), (ui::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(main.Image1.Bounds(), (ui::Rect{1024 - 48, 8, 32, 32}));
    const int footerHeight = main.Setup_Copyright.Height();
    EXPECT_EQ(main.Setup_Copyright.Bounds(), (ui::Rect{0, 768 - footerHeight - 10, 1024, footerHeight}));
    EXPECT_EQ(main.Setup_Header.Left(), 8);
    EXPECT_EQ(main.Setup_Header.Top(), 1);
    EXPECT_EQ(main.Setup_Header2.Left(), 18);
    EXPECT_EQ(main.Setup_Header2.Top(), 1 + main.Setup_Header.Height() + 2);

    // A larger first line set by the script keeps the second line where the
    // first layout put it, until the window's size changes again.
    PutText("C:\\install.cfg", "[Setup - Main]\r\nHeader Font Size=40\r\n");
    // Taken before Show(), because Show() applies the script and with it the larger font.
    const int secondTop = main.Setup_Header2.Top();
    main.Show();
    // The first line now reaches below the top of the second, so the unchanged position checked
    // next cannot come from a font that stayed small.
    EXPECT_GT(main.Setup_Header.Height(), secondTop);
    EXPECT_EQ(main.Setup_Header2.Top(), secondTop);
}

TEST_F(MainScreen, ThePicturePanelTakesItsSizeFromThePictureAndItsPlaceFromTheAlignment) {
    // animation.gif is 48 x 32 pixels; any other picture shows in a view of
    // 105 x 105 inside a panel of 115 x 115.
    const struct {
        // Centre wins over left, and left over right; with no flag set the panel goes to the
        // right. The picture has 5 pixels around it, so 48 x 32 gives a panel of 58 x 42. On the
        // right its left edge is 1024 - 58 - 20 = 946, in the centre 512 - 29 = 483. The odd width
        // 115 is halved to 57.
        const char* picture;
        bool center, left, right;
        int panelLeft, panelWidth, panelHeight;
    } cases[] = {
        {"logo.gif", false, true, false, 20, 58, 42},
        {"LOGO.Gif", true, true, false, 512 - 29, 58, 42},
        {"logo.gif", false, false, false, 1024 - 58 - 20, 58, 42},
        {"logo.bmp", false, false, true, 1024 - 115 - 20, 115, 115},
        {"logo.bmp", true, false, false, 512 - 57, 115, 115},
        {"logo.bmp", false, true, true, 20, 115, 115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + (c.center ? " centre" : "") + (c.left ? " left" : "") +
                     (c.right ? " right" : ""));
        media::test::Distribution d;
        shell::NoLog noLog;
        TMainSetup& main = d.app.CreateForm<TMainSetup>(d.machine, "", noLog);
        // The start-up makes the work directory, so it has to run before the picture is put there.
        main.Show();
        // Both spellings in the table, logo.gif and LOGO.Gif, contain "if", and logo.bmp does not.
        const bool gif = std::string(c.picture).find("if") != std::string::npos;
        ui::test::AddFile(d.machine, WorkDir + "\\" + c.picture,
                          ui::test::FixtureBytes(gif ? "animation.gif" : "picture.bmp"));
        // ShowPicturePanel reads the picture's name and the alignment from this state, so all four
        // are set before the call.
        shell::SetupState& state = main.State();
        state.BitmapFile = c.picture;
        state.AlignCenter = c.center;
        state.AlignLeft = c.left;
        state.AlignRight = c.right;
        main.ShowPicturePanel();

        EXPECT_TRUE(main.bitmapscreen.Visible());
        EXPECT_EQ(main.bitmapscreen.Bounds(),
                  (ui::Rect{c.panelLeft, main.Setup_Header2.Top() + 30, c.panelWidth, c.panelHeight}));
        // The two kinds of picture have separate views in the same panel, and just one of them may
        // show.
        EXPECT_EQ(main.Image3.Visible(), gif);
        EXPECT_EQ(main.Image4.Visible(), !gif);
        if (gif) {
            EXPECT_EQ(main.Image3.Bounds(), (ui::Rect{5, 5, 48, 32}));
            EXPECT_TRUE(main.Image3.Animating());
        } else {
            EXPECT_EQ(main.Image4.Bounds(), (ui::Rect{5, 5, 105, 105}));
        }
    }
}

TEST_F(MainScreen, APictureThatCannotBeLoadedFailsAndThePanelStaysHidden) {
    Show();
    PutText(WorkDir + "\\logo.bmp", "not a bitmap");
    Screen().State().BitmapFile = "logo.bmp";
    // Called directly, because DispatchEvent would turn the exception into an error box and the
    // test would not see it.
    EXPECT_THROW(Screen().ShowPicturePanel(), ui::EInvalidGraphic);
    EXPECT_FALSE(Screen().bitmapscreen.Visible());
}

}  // namespace
}  // namespace zuv::app
