#include "app/FreedMemory.h"

#include <cstdlib>
// <cstdlib> says which C library this is.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
