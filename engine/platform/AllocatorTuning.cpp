#include "engine/platform/AllocatorTuning.h"

#include <malloc.h>

namespace engine {

void AllocatorTuning::Apply() {
#if defined(__GLIBC__)
  // NOTE: by default the heap top is trimmed back to the system as soon as 128 KiB are free and
  // blocks of 128 KiB or more are mapped and unmapped one by one, so a driver that frees and
  // reallocates a few hundred KiB per draw pays a system call (and fresh page faults) each time.
  // A fixed mapping threshold keeps those blocks in the heap, the trim threshold and top pad
  // keep the heap from shrinking and growing every frame. Untouched pad pages cost no memory.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, 8 << 20);
  // The driver's raster threads would each get an arena of their own; two are plenty.
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace engine
