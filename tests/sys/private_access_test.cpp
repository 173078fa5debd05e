// The descriptor a private directory is made with, read back through the
// security functions. Wine keeps no access list on a file (it answers from
// the Unix permissions), so the descriptor itself is what can be checked
// here; Windows applies it as it stands.
#ifdef _WIN32
#include "sys/win32/private_access.h"

#include <sddl.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuv::sys::win32 {
namespace {

std::string SidText(PSID sid) {
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) return "<unreadable>";
    std::string result(text);
    LocalFree(text);
    return result;
}

std::string TokenUserText() {
    HANDLE token = nullptr;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD length = 0;
    EXPECT_TRUE(GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length));
    CloseHandle(token);
    return SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

TEST(PrivateAccess, GrantsSystemTheAdministratorsAndTheUserAloneInAProtectedList) {
    PrivateAccess access;
    ASSERT_TRUE(access.Build());
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(access.Descriptor(), &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    BOOL present = FALSE;
    BOOL defaulted = TRUE;
    PACL acl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(access.Descriptor(), &present, &acl, &defaulted));
    ASSERT_TRUE(present && acl != nullptr);
    EXPECT_FALSE(defaulted);

    std::vector<std::string> granted;
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(GetAce(acl, i, reinterpret_cast<void**>(&ace)));
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_EQ(ace->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        EXPECT_EQ(ace->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
        granted.push_back(SidText(&ace->SidStart));
    }
    EXPECT_THAT(granted, ::testing::ElementsAre("S-1-5-18", "S-1-5-32-544", TokenUserText()));
}

}  // namespace
}  // namespace zuv::sys::win32
#endif
