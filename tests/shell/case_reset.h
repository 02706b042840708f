// The reset before every case of a test program (case_reset.cpp).
#pragma once

void CASE_start_from_here();
// every later case of this process starts from the shared records as they are now:
// for cases that share one start (tests/sim/shared_start.h)
