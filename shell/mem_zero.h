// Zeroing large records without committing memory to pages nobody has used.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

void MEM_zero(void* p, size_t n);
// every byte of p[0..n) zero afterwards, as memset would leave it; a page that is
// already all zero is only read, so a page never written stays untouched, and one
// never even read is left alone

bool MEM_untouched(const void* p, size_t n, std::vector<uint8_t>& fresh);
// fresh[k] nonzero: the k-th page of those p[0..n) covers (the first one holding p)
// was never touched, so it reads as zero; false, and all zero, when the system cannot tell
