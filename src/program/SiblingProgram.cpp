/*
 * Finds another program of the same installation by the running program's own location and
 * replaces the process with it, so control returns to the caller only when that failed.
 */
#include "program/SiblingProgram.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool findSiblingProgram(const char *name, char *path, size_t size)
{
    // The program's own file, after links, as the kernel started it.
    char self[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer stays free for it.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return false;
    self[length] = '\0';
    char *lastSlash = std::strrchr(self, '/');
    if (!lastSlash)
        return false;
    lastSlash[1] = '\0';
    const char *const places[] = { "", "../libexec/" };
    for (const char *within : places) {
        const int written = std::snprintf(path, size, "%s%s%s", self, within, name);
        // A path cut short reports a length of `size` or more and is passed over, never tried in
        // its shortened form.
        if (written > 0 && static_cast<size_t>(written) < size && ::access(path, X_OK) == 0)
            return true;
    }
    return false;
}

void startSiblingProgram(const char *name, char *argv[])
{
    char path[PATH_MAX];
    if (!findSiblingProgram(name, path, sizeof path)) {
        std::fprintf(stderr, "pipeworks: the program %s is not installed beside pipeworks\n", name);
        return;
    }
    ::execv(path, argv);
    std::fprintf(stderr, "pipeworks: %s cannot be started (%s)\n", name, std::strerror(errno));
}
