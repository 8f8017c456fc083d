#pragma once

#include <cstddef>

// The programs that carry out pipeworks' commands live beside the running program (the build tree,
// and with each other in libexec) or in ../libexec beside bin (installed). Neither function uses Qt
// nor the C++ library: `pipeworks` calls them before anything above the C library is loaded.

// Writes the path of the program NAME there into `path`; false when there is none.
bool findSiblingProgram(const char *name, char *path, size_t size);

// Replaces the process with the program NAME, given the same arguments. Returns only when it cannot
// be started, having said why on standard error.
void startSiblingProgram(const char *name, char *argv[]);
