#pragma once

#include "program/CommandLine.h"

// `pipeworks render WORKFLOW --output FILE.png [--size WxH]`: the first action's view laid out at
// that size, opened, and saved as a picture without being shown on a screen. Returns the exit status.
int renderCommand(const CommandLine &line);
