// One run of the uninstaller, from its command line to its exit code: the
// checks that refuse to start (then nothing is removed), the question, the
// removal in its window and the report of what is left. An unattended run
// is the same run with other answers, on the headless backend.
#pragma once

#include <string>

#include "shell/setup_log.h"
#include "sys/system.h"
#include "ui/application.h"
#include "uninstaller/command_line.h"
#include "uninstaller/exit_codes.h"
#include "uninstaller/program_removal.h"

namespace zuv::uninstaller {

// "Remove <title> and all of its components?"
std::string RemovalQuestion(const std::string& title);

// The answers of an unattended run (/S): Yes to the removal's question,
// every other box its default answer.
ui::Application::PromptAnswerer UnattendedAnswers(const std::string& title);

// The record is the one beside the running program (sys::GetProgramFile).
ExitCode RunUninstaller(ui::Application& app, sys::System& system, const CommandLine& commandLine,
                        shell::SetupLog& log, ProgramRemoval& programRemoval);

}  // namespace zuv::uninstaller
