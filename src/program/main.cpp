#include "program/SiblingProgram.h"

#include <cstring>

// `pipeworks`: hands the command to the program that carries it out, before any library above the C
// library is loaded: the window program for the commands that show or draw views, the run program
// (QtCore alone) for a run and for the rest (help, version and usage errors).
int main(int argc, char *argv[])
{
    const bool window = argc > 1 && (std::strcmp(argv[1], "edit") == 0 || std::strcmp(argv[1], "render") == 0);
    startSiblingProgram(window ? "pipeworks-window" : "pipeworks-run", argv);
    return 2;
}
