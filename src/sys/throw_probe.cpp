/*
 * Throws a Fault the first time the place named in ZUV_THROW_AT is reached; built only with
 * ZUV_THROW_PROBES.
 */
#include "sys/throw_probe.h"

#ifdef ZUV_THROW_PROBES

#include <cstdlib>
#include <cstring>
#include <string>

#include "sys/exception.h"

namespace zuv::sys {

void ThrowProbe(const char* place) {
    static bool thrown = false;
    const char* chosen = std::getenv("ZUV_THROW_AT");
    if (thrown || chosen == nullptr || std::strcmp(chosen, place) != 0) return;
    // Set before the throw, so that passing the same place again during handling does not throw.
    thrown = true;
    throw Fault(std::string("Test probe: an exception thrown in the ") + place);
}

}  // namespace zuv::sys

#endif
