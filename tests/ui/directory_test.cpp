// The directory list and the drive selector over a small file table, on
// every backend.
#include <gtest/gtest.h>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "sys/exception.h"
#include "ui/directory_list.h"
#include "ui/drive_selector.h"

namespace zuv::ui::test {
namespace {

// Each case starts from the same small tree on drive C, with Program Files as the current
// directory. A new DirectoryList opens there, which is why the cases can expect that path before
// they set one. The text file is there to show that files are neither listed nor accepted as
// directories.
class DirectoryTest : public BackendTest {
protected:
    DirectoryTest() {
        MakeDirectories(Files(), "C:\\Program Files\\Demo\\bin");
        MakeDirectories(Files(), "C:\\Program Files\\Accessories");
        Files().PutFile("C:\\Program Files\\readme.txt", "not a directory");
        Files().SetCurrentDirectory("C:\\Program Files");
    }
    // Turns the list into text that is easy to compare: one blank per level of indent, the name,
    // and a slash if the item is open. Demo at level 2 reads "  Demo" while closed and "  Demo/"
    // once opened.
    std::vector<std::string> Names(const DirectoryList& list) {
        std::vector<std::string> names;
        for (const auto& item : list.Items()) {
            names.push_back(std::string(static_cast<std::size_t>(item.indent), ' ') + item.name + (item.open ? "/" : ""));
        }
        return names;
    }
};
ZUV_ON_EVERY_BACKEND(DirectoryTest);

TEST_P(DirectoryTest, ListsTheAncestorsAndSubdirectoriesAndOpensADoubleClickedOne) {
    Form form(App(), "TForm3");
    form.SetCaption("Select Directory");
    form.SetClientSize(238, 296);
    DirectoryList list(form, "DirectoryListBox1");
    list.SetBounds(8, 110, 140, 120);
    form.Show();
    EXPECT_EQ(list.Directory(), "C:\\Program Files");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C:\\/", " Program Files/", "  Accessories", "  Demo"}));
    // Row 0 is the root and row 1 the current directory, so the selection rests on the directory
    // that is open and not on its first child.
    EXPECT_EQ(list.ItemIndex(), 1);

    std::vector<std::string> changes;
    list.OnChange = [&] { changes.push_back(list.Directory()); };
    // Row 3 is Demo. Opening it drops its sibling Accessories from the list, because only the
    // ancestors, the open directory and its children are shown.
    User().OpenDirectoryItem(list, 3);
    EXPECT_EQ(list.Directory(), "C:\\Program Files\\Demo");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"C:\\/", " Program Files/", "  Demo/", "   bin"}));
    User().OpenDirectoryItem(list, 0);
    EXPECT_EQ(list.Directory(), "C:\\");
    EXPECT_EQ(changes, (std::vector<std::string>{"C:\\Program Files\\Demo", "C:\\"}));
}

TEST_P(DirectoryTest, AMissingDirectoryIsRefusedAndTheListStaysWhereItWas) {
    Form form(App(), "TForm3");
    DirectoryList list(form, "DirectoryListBox1");
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    // Four ways to fail: a name that does not exist, a file, a drive that does not exist and an
    // empty path. Each must throw and leave the directory alone.
    for (const char* missing : {"C:\\Program Files\\New App", "C:\\Program Files\\readme.txt", "Q:\\", ""}) {
        EXPECT_THROW(list.SetDirectory(missing), sys::EInOutError) << missing;
    }
    EXPECT_EQ(list.Directory(), "C:\\Program Files");
    list.SetDirectory("c:\\program files\\demo\\");
    // The drive letter is raised and the closing backslash dropped, but the rest keeps the
    // caller's spelling and not that of the disk.
    EXPECT_EQ(list.Directory(), "C:\\program files\\demo");
    list.SetDirectory("C:\\program files\\demo");
    // Only the one real move counts. The four refused paths and the repeated setting of the same
    // directory do not call OnChange.
    EXPECT_EQ(changes, 1);
}

TEST_P(DirectoryTest, ChoosingADriveShowsItsRootInTheLinkedList) {
    Files().AddDrive('Z');
    MakeDirectories(Files(), "Z:\\Games");
    Form form(App(), "TForm3");
    form.SetCaption("Select Directory");
    form.SetClientSize(238, 296);
    DirectoryList list(form, "DirectoryListBox1");
    list.SetBounds(8, 110, 140, 120);
    DriveSelector drives(form, "DriveComboBox1");
    drives.SetBounds(8, 250, 140, 22);
    drives.SetDirectoryList(&list);
    form.Show();
    ASSERT_NE(drives.Drives().find('C'), std::string::npos);
    ASSERT_NE(drives.Drives().find('Z'), std::string::npos);
    EXPECT_EQ(drives.Drive(), 'C');
    int changes = 0;
    drives.OnChange = [&] { ++changes; };
    // Drive C is already chosen, so its small letter changes nothing and OnChange stays silent. A
    // character that is no drive is ignored without an exception.
    drives.SetDrive('c');
    EXPECT_EQ(changes, 0);
    drives.SetDrive('$');
    EXPECT_EQ(drives.Drive(), 'C');
    list.SetDirectory("Z:\\Games");
    EXPECT_EQ(list.Drive(), 'Z');
    // Changing the drive leads to its root and not back to Program Files. It also puts the list on
    // C again, so that the choice of Z below has something to move.
    list.SetDrive('C');
    EXPECT_EQ(list.Directory(), "C:\\");
    User().ChooseDrive(drives, 'Z');
    // The count is the selector's own: moving the list directly, as above, adds nothing to it.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(drives.Drive(), 'Z');
    EXPECT_EQ(list.Directory(), "Z:\\");
}

}  // namespace
}  // namespace zuv::ui::test
