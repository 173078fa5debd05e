// The base of cases that run against every backend: one fresh machine per case, with
// helpers to lay out files in its scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/test_machines.h"
#include "sys/system.h"

namespace zuv::test {

class Conformance : public ::testing::TestWithParam<MachineKind> {
protected:
    void SetUp() override { machine_ = GetParam().make(); }
    void TearDown() override { machine_.reset(); }

    sys::System& Sys() { return machine_->System(); }

    // Wine keeps the read-only attribute as missing Unix write permission,
    // which a process run by root passes: there, Windows' refusal to write
    // a read-only file cannot be seen (deleting one is still refused).
    bool WineRunByRoot() const { return GetParam().name == "win32" && UnderWineAsRoot(); }
    TestMachine& Machine() { return *machine_; }
    std::string Path(const std::string& name) const { return machine_->Scratch() + "\\" + name; }

    void Put(const std::string& name, const std::string& bytes) {
        auto file = Sys().OpenFile(Path(name), sys::FileAccess::Write, sys::FileShare::Exclusive,
                                   sys::FileCreate::CreateAlways);
        ASSERT_TRUE(file) << name;
        file->WriteAll(bytes.data(), bytes.size());
    }

    // The whole file, or "<missing>".
    std::string Get(const std::string& name) {
        auto file = Sys().OpenFile(Path(name), sys::FileAccess::Read, sys::FileShare::DenyNone,
                                   sys::FileCreate::OpenExisting);
        if (!file) return "<missing>";
        std::string bytes(static_cast<std::size_t>(file->Size()), '\0');
        bytes.resize(file->Read(bytes.data(), bytes.size()));
        return bytes;
    }

    bool Exists(const std::string& name) { return Sys().GetAttributes(Path(name)).has_value(); }

    std::vector<std::string> ListNames(const std::string& pattern, std::uint32_t mask) {
        std::vector<std::string> names;
        for (const auto& found : Sys().FindFiles(pattern, mask)) names.push_back(found.name);
        return names;
    }

    static std::vector<std::string> Sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::unique_ptr<TestMachine> machine_;
};

}  // namespace zuv::test
