// The base of the record and shortcut cases that run on every backend with
// a registry and shell links (the memory machine; in the Windows build also
// the real API), on top of the backends' own conformance fixture. Each case
// installs into "Program Files\Sample" of its scratch directory, sees
// "WINDOWS" there as its Windows directory and uses a product title of its
// own, whose registry entry is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moved_windows_directory.h"
#include "support/machine_fixture.h"
#include "wizard/uninstall_record.h"

namespace zuv::wizard::test {

class OnEveryMachine : public zuv::test::Conformance {
protected:
    void SetUp() override {
        Conformance::SetUp();
        const std::string scratch = Machine().Scratch();
        system_ = std::make_unique<MovedWindowsDirectory>(Sys(), Path("WINDOWS"));
        for (const std::string dir : {"WINDOWS", "Program Files", "Program Files\\Sample"}) {
            ASSERT_TRUE(Sys().CreateDirectory(Path(dir))) << dir;
        }
        title_ = "Sample 1.0 (" + scratch.substr(scratch.rfind('\\') + 1) + ")";
    }
    void TearDown() override {
        Sys().DeleteRegistryKey(UninstallKey(title_));
        system_.reset();
        Conformance::TearDown();
    }

    // The backend with the scratch directory's Windows directory.
    sys::System& System() { return *system_; }
    std::string InstallDir() const { return Path("Program Files\\Sample"); }
    const std::string& Title() const { return title_; }

private:
    std::unique_ptr<MovedWindowsDirectory> system_;
    std::string title_;
};

}  // namespace zuv::wizard::test

// Instantiates a suite of OnEveryMachine cases, named after the backend.
#define ZUV_ON_EVERY_MACHINE(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(::zuv::test::WindowsMachines()), \
                             ::zuv::test::NameOfMachine())
