/*
 * Pins down how INI text turns into integers, flags and strings. ParseIniInteger gives a value
 * when the whole text is a number that fits 32 bits, and nullopt otherwise. IniReader reads a file
 * on the memory machine, and its integer and flag reads fall back on the caller's default where
 * the text gives no number.
 */
#include "shell/ini_values.h"

#include <gtest/gtest.h>

#include "sys/memory/memory_system.h"

namespace zuv::shell {
namespace {

TEST(ParseIniInteger, ReadsDecimalAndBothHexadecimalForms) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Decimal text must fit a signed 32-bit integer, so 2147483648 is refused. Hexadecimal may
    // fill all 32 bits and is taken as a bit pattern, so $FFFFFFFF is -1.
    const Case cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"00012", 12},
        {"0", 0},
        {"0xFF", 255},
        {"0XfF", 255},
        {"$FF", 255},
        {"$ff", 255},
        {"$FF0000", 16711680},
        {"$FFFFFFFF", -1},
        {"$80000005", static_cast<std::int32_t>(0x80000005u)},
        {"2147483647", 2147483647},
        {"-2147483648", static_cast<std::int32_t>(-2147483647 - 1)},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"", std::nullopt},
        {"red", std::nullopt},
        {"True", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"0x1G", std::nullopt},
        {"$100000000", std::nullopt},
        {"2147483648", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(IniReader, FallsBackToDefaultsForMissingEmptyAndMalformedValues) {
    sys::MemorySystem machine;
    ASSERT_TRUE(machine.PutFile("C:\\t.ini", "[S]\r\nNum=42\r\nHex=0x10\r\nEmpty=\r\nWord=yes\r\nZero=0\r\nTwo=2\r\n"));
    const IniReader ini(machine, "C:\\t.ini");
    EXPECT_EQ(ini.ReadInteger("S", "Num", 7), 42);
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 7), 16);
    EXPECT_EQ(ini.ReadInteger("S", "Empty", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "Word", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "Absent", 7), 7);
    EXPECT_FALSE(ini.ReadFlag("S", "Zero", true));
    // A flag is true for a number other than 0, not just for 1.
    EXPECT_TRUE(ini.ReadFlag("S", "Two", false));
    EXPECT_TRUE(ini.ReadFlag("S", "Word", true));
    EXPECT_FALSE(ini.ReadFlag("S", "Word", false));
    // For text, a key with an empty value counts as present and wins over the default.
    EXPECT_EQ(ini.ReadString("S", "Empty", "d"), "");
    EXPECT_EQ(ini.ReadKeys("s").size(), 6u);
}

}  // namespace
}  // namespace zuv::shell
