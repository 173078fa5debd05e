// The installation's own failures that end a run: a script it cannot carry
// out, a file it must write (the uninstall record, the configuration file)
// or a registry key it must create. Each message names the file or the key,
// for the error box the user reads.
#pragma once

#include <string>

#include "sys/exception.h"

namespace zuv::wizard {

class EWizardError : public Exception {
public:
    using Exception::Exception;
};

// A private-profile file that could not be written.
class EProfileWriteError : public EWizardError {
public:
    EProfileWriteError(const std::string& file, const std::string& reason)
        : EWizardError("Unable to write to " + file + ": " + reason) {}
};

// A registry key below HKEY_LOCAL_MACHINE that could not be created or
// given its values.
class ERegistryError : public EWizardError {
public:
    ERegistryError(const std::string& key, const std::string& reason)
        : EWizardError("Unable to write the registry key HKEY_LOCAL_MACHINE\\" + key + ": " + reason) {}
};

// A script without a directory entry tagged "<INSTALLDIR>": there is no
// place for the setup's own files, the uninstall record and the
// uninstaller, and the entries below it would land in the current
// directory.
class ENoInstallDir : public EWizardError {
public:
    ENoInstallDir()
        : EWizardError(
              "The installation script names no installation directory: its [Directories] section has no entry "
              "tagged <INSTALLDIR>. Nothing has been installed.") {}
};

// A shortcut file that could not be saved.
class EShortcutError : public EWizardError {
public:
    EShortcutError(const std::string& linkFile, const std::string& reason)
        : EWizardError("Unable to create the shortcut " + linkFile + ": " + reason) {}
};

}  // namespace zuv::wizard
