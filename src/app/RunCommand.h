#pragma once

#include "app/CommandLine.h"

// `pipeworks run WORKFLOW [--input FILE]`: runs the workflow without a window and prints the result.
// Returns the exit status.
int runCommand(const CommandLine &line);
