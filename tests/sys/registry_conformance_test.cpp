// Registry keys and values below HKEY_LOCAL_MACHINE.
#include "support/machine_fixture.h"

namespace zuv::test {
namespace {

class RegistryCases : public Conformance {
protected:
    // Puts each key below the machine's own registry root, so a case names only the part that
    // matters to it. Tests should not build key paths without it.
    std::string Key(const std::string& below) { return Machine().RegistryRoot() + "\\" + below; }
};

TEST_P(RegistryCases, CreatesKeysWithTheirParentsAndKeepsValues) {
    const std::string key = Key("Uninstall\\Sample 1.0");
    // Uninstall has not been created before, so this one call has to make the parent as well.
    ASSERT_TRUE(Sys().CreateRegistryKey(key));
    ASSERT_TRUE(Sys().SetRegistryString(key, "DisplayName", "Sample 1.0"));
    ASSERT_TRUE(Sys().SetRegistryString(key, "UninstallString", "C:\\Program Files\\Sample\\uninstaller.exe Sample 1.0"));
    ASSERT_TRUE(Sys().SetRegistryDword(key, "NoModify", 1));
    EXPECT_EQ(Sys().GetRegistryString(key, "DisplayName"), "Sample 1.0");
    // Neither the key's path nor the value's name depends on case.
    EXPECT_EQ(Sys().GetRegistryString(Key("UNINSTALL\\sample 1.0"), "displayname"), "Sample 1.0");
    EXPECT_EQ(Sys().GetRegistryString(key, "UninstallString"), "C:\\Program Files\\Sample\\uninstaller.exe Sample 1.0");
    EXPECT_EQ(Sys().GetRegistryDword(key, "NoModify"), 1u);
    // A value of the other type is not read as this one.
    EXPECT_FALSE(Sys().GetRegistryString(key, "NoModify"));
    EXPECT_FALSE(Sys().GetRegistryDword(key, "DisplayName"));
    EXPECT_FALSE(Sys().GetRegistryString(key, "Missing"));
    ASSERT_TRUE(Sys().SetRegistryString(key, "DisplayName", "Replaced"));
    EXPECT_EQ(Sys().GetRegistryString(key, "DisplayName"), "Replaced");
    // Creating an existing key again is no failure and keeps its values.
    ASSERT_TRUE(Sys().CreateRegistryKey(key));
    // Reads the replaced text and not the first one, which shows that the second creation neither
    // cleared the key nor brought back older values.
    EXPECT_EQ(Sys().GetRegistryString(key, "DisplayName"), "Replaced");
}

TEST_P(RegistryCases, ASeparatorInANameMakesADeeperKey) {
    ASSERT_TRUE(Sys().CreateRegistryKey(Key("Uninstall\\Vendor\\Product")));
    ASSERT_TRUE(Sys().SetRegistryString(Key("Uninstall\\Vendor\\Product"), "DisplayName", "p"));
    EXPECT_EQ(Sys().GetRegistryString(Key("Uninstall\\Vendor\\Product"), "DisplayName"), "p");
    // Vendor exists, as the parent of Product, but holds no value of its own. The value must not
    // show up one level higher.
    EXPECT_FALSE(Sys().GetRegistryString(Key("Uninstall\\Vendor"), "DisplayName"));
}

TEST_P(RegistryCases, WritesOnlyIntoExistingKeys) {
    // Setting a value does not create its key, so callers have to call CreateRegistryKey first.
    // The read at the end makes sure that the refused writes left nothing behind.
    EXPECT_FALSE(Sys().SetRegistryString(Key("Never\\Made"), "Name", "v"));
    EXPECT_FALSE(Sys().SetRegistryDword(Key("Never\\Made"), "Name", 1));
    EXPECT_FALSE(Sys().GetRegistryString(Key("Never\\Made"), "Name"));
}

TEST_P(RegistryCases, DeletesAKeyWithEverythingBelowIt) {
    ASSERT_TRUE(Sys().CreateRegistryKey(Key("Tree\\Branch\\Leaf")));
    ASSERT_TRUE(Sys().SetRegistryString(Key("Tree\\Branch\\Leaf"), "v", "1"));
    ASSERT_TRUE(Sys().SetRegistryString(Key("Tree"), "w", "2"));
    // Tree has both a subkey chain and a value of its own, and one call must remove them all.
    // Deleting it a second time reports failure, unlike erasing a missing profile section, so
    // callers have to expect false for a key that is already gone.
    ASSERT_TRUE(Sys().DeleteRegistryKey(Key("Tree")));
    EXPECT_FALSE(Sys().GetRegistryString(Key("Tree\\Branch\\Leaf"), "v"));
    EXPECT_FALSE(Sys().GetRegistryString(Key("Tree"), "w"));
    EXPECT_FALSE(Sys().DeleteRegistryKey(Key("Tree")));
}

INSTANTIATE_TEST_SUITE_P(Backends, RegistryCases, ::testing::ValuesIn(WindowsMachines()), NameOfMachine());

}  // namespace
}  // namespace zuv::test
