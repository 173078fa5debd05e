// Places where a test build can be made to throw, to prove the error paths
// of the programs as they ship: an exception out of a window procedure, a
// timer, a dialog or the uninstaller's removal. Only a build configured
// with ZUV_THROW_PROBES has them; in any other, and so in every program a
// publisher gets, ThrowProbe is nothing.
#pragma once

namespace zuv::sys {

#ifdef ZUV_THROW_PROBES
// Throws a Fault the first time it is reached at the place that the
// environment variable ZUV_THROW_AT names ("window", "timer", ...).
void ThrowProbe(const char* place);
#else
inline void ThrowProbe(const char*) {}
#endif

}  // namespace zuv::sys
