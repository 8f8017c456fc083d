#pragma once

#include "program/CommandLine.h"

#include <optional>

// What every start of the program does first, before Qt starts: closed standard streams are held
// closed, Qt's chatter that no user can act on is kept off standard error, and the command line is
// parsed. A usage error, --help and --version are answered here. Returns the line to carry out, or
// none with `status` set to the exit status of the answer.
std::optional<CommandLine> startProgram(int argc, char *argv[], int *status);
