// The sys backends a conformance case runs against, each with an empty
// scratch directory (and, where there is a registry, a key) of its own that
// is removed again afterwards. Natively: the memory machine and the host's
// files; in the Windows build: the memory machine and the real Windows API
// (COM initialised for the whole test run).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::test {

class TestMachine {
public:
    virtual ~TestMachine() = default;
    virtual sys::System& System() = 0;
    // A full path without a trailing "\": an empty directory for this test.
    virtual std::string Scratch() const = 0;
    // A key below HKEY_LOCAL_MACHINE, not yet created, for this test.
    virtual std::string RegistryRoot() const = 0;
    // A program the shell can start with ProgramParameters() and that ends at once.
    virtual std::string LaunchableProgram() = 0;
    virtual std::string ProgramParameters() const = 0;
};

struct MachineKind {
    std::string name;
    std::function<std::unique_ptr<TestMachine>()> make;
};

inline std::ostream& operator<<(std::ostream& out, const MachineKind& kind) { return out << kind.name; }

// Backends with files, directories and profiles.
std::vector<MachineKind> FileMachines();
// Backends that also have a registry, shell links, the shell and privileges.
std::vector<MachineKind> WindowsMachines();

// True in a Windows build run by Wine that root started.
bool UnderWineAsRoot();

// For INSTANTIATE_TEST_SUITE_P: names the cases after the backend.
struct NameOfMachine {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const {
        return info.param.name;
    }
};

}  // namespace zuv::test
