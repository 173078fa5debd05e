// The installation engine, run by Install on the ready page.
#include "wizard/wizard_form.h"

namespace zuv::wizard {

// Stand-in until the engine is built: it installs nothing and only closes
// the wizard, as the engine does at its end, so that a setup run ends.
void TZUV::RunInstallation() { Close(); }

}  // namespace zuv::wizard
