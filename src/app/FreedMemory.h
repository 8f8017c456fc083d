#pragma once

// The C library keeps the memory a large run freed (millions of small blocks) for the process's
// next allocations instead of returning it: after a run over a large input the window would stay
// as large as the run made it. This gives what is free back to the system.
void returnFreedMemory();
