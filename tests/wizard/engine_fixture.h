// The installation engine's cases, on every backend of the form framework:
// the wizard of wizard_fixture.h over the memory machine, a product titled
// Demo 1.0 installing into C:\Program Files\Demo, and the ways a case lays
// out the work directory, presses Install and reads back what was written.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "wizard_fixture.h"

namespace zuv::wizard::test {

inline const std::string destination = "C:\\Program Files\\Demo";
inline const std::string recordFile = destination + "\\uninstall.cfg";
inline const std::string programsFolder = "C:\\WINDOWS\\Start Menu\\Programs";

class EngineTest : public WizardTest {
protected:
    EngineTest() {
        state.ProductTitle = "Demo 1.0";
        state.ShortcutEntries.clear();
    }

    // A file the preparing stage expanded into the work directory.
    void PutWork(const std::string& name, const std::string& bytes) {
        Files().PutFile(std::string(workDir) + "\\" + name, bytes);
    }
    void PutWork(const std::string& name) { PutWork(name, "bytes of " + name); }
    std::optional<std::string> Work(const std::string& name) {
        return Files().FileBytes(std::string(workDir) + "\\" + name);
    }
    std::optional<std::string> Bytes(const std::string& path) { return Files().FileBytes(path); }

    // From the first page to the ready page, where before() may change the
    // final choice, then Install.
    TZUV& Install(const std::function<void(TZUV&)>& before = {}) {
        TZUV& wizard = Start();
        WalkForward();
        if (before) before(wizard);
        User().Click(wizard.install);
        return wizard;
    }

    // The keys of a section of the uninstall record, in file order.
    std::vector<std::string> Recorded(const std::string& section) {
        return Files().GetProfileKeys(recordFile, section);
    }
    bool RecordedFile(const std::string& path) {
        const std::vector<std::string> files = Recorded("UNINS");
        return std::find(files.begin(), files.end(), path) != files.end();
    }
};

}  // namespace zuv::wizard::test
