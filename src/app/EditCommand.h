#pragma once

#include "program/CommandLine.h"

class FontConfigurationLoad;

// `pipeworks edit WORKFLOW [--replay SCRIPT]`: the editor window, used by a person or driven by a
// script. Returns the exit status. The fonts' configuration may still be loading: it is waited for
// before the first window.
int editCommand(const CommandLine &line, FontConfigurationLoad &fonts);
