#pragma once

#include "platform/pipeworks/WorkflowRunner.h"
#include "program/CommandLine.h"

#include <optional>

// `pipeworks run WORKFLOW [--input FILE]`: runs the workflow without a window and prints the result.
// Returns the exit status; none, before anything is read or written, when an action's run needs
// its view and `loadView` is empty (the caller then runs the command where views can be loaded).
std::optional<int> runCommand(const CommandLine &line, const pipeworks::WorkflowRunner::ViewLoader &loadView = {});
