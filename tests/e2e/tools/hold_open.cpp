// hold_open: keeps a file open and shared with nobody, as a running program
// keeps its own file, for the end-to-end scenario of files in use
// (tests/e2e/in_use.test.sh).
//
//   hold_open FILE SIGNAL_DIR
//
// Opens FILE for reading with no sharing at all, then leaves SIGNAL_DIR\held
// (or SIGNAL_DIR\failed, when FILE cannot be opened) and keeps the file open
// until SIGNAL_DIR\release appears, ten minutes at most.
#include <windows.h>

#include <string>

namespace {

void Leave(const std::string& path) {
    HANDLE note = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (note != INVALID_HANDLE_VALUE) CloseHandle(note);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string signals = argv[2];
    HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Leave(signals + "\\failed");
        return 1;
    }
    Leave(signals + "\\held");
    const std::string release = signals + "\\release";
    for (int tenths = 0; tenths < 6000 && GetFileAttributesA(release.c_str()) == INVALID_FILE_ATTRIBUTES; ++tenths) {
        Sleep(100);
    }
    CloseHandle(file);
    return 0;
}
