// The framework allocator: every block carries a 16-byte size header and is counted.
#ifndef QOR_MEMORY_H
#define QOR_MEMORY_H

#include "qor_types.h"

void* qor_tryMalloc(unsigned long size);
void* qor_tryMalloc0(unsigned long size);
void* qor_malloc(unsigned long size);
void* qor_malloc0(unsigned long size);
void qor_free(void* block);
void* qor_tryRealloc(void* block, unsigned long size);
void* qor_tryRealloc0(void* block, unsigned long size);
void* qor_realloc(void* block, unsigned long size);
void* qor_realloc0(void* block, unsigned long size);

// Length-first comparison: a shorter range orders first, equal lengths compare unsigned bytes.
int qor_memcmp(const void* first, unsigned long firstSize, const void* second, unsigned long secondSize);

unsigned long qor_getProcessMemoryAmount();

#endif
