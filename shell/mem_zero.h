// Zeroing large records without committing memory to pages nobody has used.
#pragma once
#include <cstddef>

void MEM_zero(void* p, size_t n);
// every byte of p[0..n) zero afterwards, as memset would leave it; a page that is
// already all zero is only read, so a page never written stays untouched
