#pragma once

#include "program/CommandLine.h"

// `pipeworks edit WORKFLOW [--replay SCRIPT]`: the editor window, used by a person or driven by a
// script. Returns the exit status.
int editCommand(const CommandLine &line);
