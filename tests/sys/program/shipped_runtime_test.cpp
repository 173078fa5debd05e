// The pieces of libstdc++ the shipped programs replace (src/sys/program),
// linked into this test as into install.exe: the library's misuse errors
// arrive as zuv::Fault with the library's message, its std::bad_* errors
// keep their types, and an exception that escapes still ends the program
// with its message on standard error.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "sys/exception.h"

namespace {

std::string FaultOf(const std::function<void()>& misuse) {
    try {
        misuse();
    } catch (const zuv::Fault& fault) {
        return fault.what();
    }
    return "no zuv::Fault";
}

TEST(ShippedRuntime, TheLibrarysMisuseErrorsArriveAsFaultsWithItsMessages) {
    const std::vector<int> numbers(3);
    const std::string text = "abc";
    struct Case {
        std::function<void()> misuse;
        std::string message;
    } cases[] = {
        {[&] { (void)numbers.at(7); }, "vector::_M_range_check: __n (which is 7) >= this->size() (which is 3)"},
        {[&] { (void)text.at(3); }, "basic_string::at: __n (which is 3) >= this->size() (which is 3)"},
        {[&] { (void)text.substr(4); }, "basic_string::substr: __pos (which is 4) > this->size() (which is 3)"},
        {[&] { std::string grown; grown.reserve(grown.max_size() + 1); }, "basic_string::_M_create"},
        {[] { std::string fromNull(static_cast<const char*>(nullptr)); },
         "basic_string: construction from null is not valid"},
    };
    for (const Case& c : cases) EXPECT_EQ(FaultOf(c.misuse), c.message);
}

TEST(ShippedRuntime, TheLibrarysBadAllocationErrorsKeepTheirTypes) {
    std::allocator<std::uint64_t> allocator;
    const std::size_t beyondAddresses = SIZE_MAX / sizeof(std::uint64_t) + 1;
    const std::size_t beyondObjects = PTRDIFF_MAX / sizeof(std::uint64_t) + 1;
    EXPECT_THROW((void)allocator.allocate(beyondAddresses), std::bad_array_new_length);
    EXPECT_THROW((void)allocator.allocate(beyondObjects), std::bad_alloc);
}

TEST(ShippedRuntimeDeathTest, AnEscapedExceptionEndsTheProgramWithItsMessage) {
    EXPECT_EXIT(
        {
            try {
                throw zuv::Exception("Cannot create file C:\\x");
            } catch (...) {
                std::terminate();
            }
        },
        testing::ExitedWithCode(3), "terminate called after throwing an exception\n  what\\(\\):  Cannot create file");
    EXPECT_EXIT(std::terminate(), testing::ExitedWithCode(3), "terminate called without an active exception");
}

}  // namespace
