#pragma once

#include <QString>

// The window program, which carries out the commands that need widgets: `pipeworks-window` beside
// the program (the build tree) or in ../libexec (installed).
QString windowProgramPath();

// Replaces the process with the window program, given the same arguments; returns only when it
// cannot be started, with `errorMessage` set.
void startWindowProgram(char *argv[], QString *errorMessage);
