// Exceptions and the system's own frames.
//
// Windows calls our window, dialog, subclass and timer procedures from its
// own code. An exception must never unwind through those frames: the i686
// build unwinds with DWARF tables, which end at the first frame of the
// system's, so the exception would end the program in std::terminate, with
// no exit code of ours and no log line. Each procedure therefore catches
// everything, keeps it (KeepEscapedException) and answers Windows with a
// harmless result; the code that called into the system (the message loop,
// a dialog box, a message box, a window's creation) throws the kept
// exception again once the system has handed control back, and the
// program's own error handling takes it from there.
#pragma once

namespace zuv::ui::win32 {

// Keeps the exception being handled, unless one is kept already (the
// first one is what went wrong; what follows is its consequence). Call it
// from a catch block only.
void KeepEscapedException() noexcept;

// Throws the kept exception, if any, and forgets it.
void RethrowEscapedException();

}  // namespace zuv::ui::win32
