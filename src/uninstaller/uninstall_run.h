// One run of the uninstaller, from its command line to its exit code: the
// checks that refuse to start (then nothing is removed), the question, the
// removal in its window and the report of what is left. An unattended run
// is the same run with other answers: it goes to the headless backend,
// whose script answers the question Yes and every notice OK.
#pragma once

#include <string>

#include "shell/run_log.h"
#include "sys/system.h"
#include "ui/application.h"
#include "ui/headless/prompt_script.h"
#include "uninstaller/command_line.h"
#include "uninstaller/exit_codes.h"
#include "uninstaller/program_removal.h"

namespace zuv::uninstaller {

// "Remove <title> and all of its components?"
std::string RemovalQuestion(const std::string& title);

// The answers of an unattended run (/S), given to the headless backend:
// Yes to the question, OK to every notice.
void AnswerUnattended(ui::headless::PromptScript& script, const std::string& title);

// The record is the one beside the running program (sys::GetProgramFile).
ExitCode RunUninstaller(ui::Application& app, sys::System& system, const CommandLine& commandLine,
                        shell::RunLog& log, ProgramRemoval& programRemoval);

}  // namespace zuv::uninstaller
