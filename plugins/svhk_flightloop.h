// Flight-loop callbacks and the per-frame processing pass.
#pragma once

int  HKL_dispatch(float now);
void HKL_clear();
void HKL_forget_owner(int plugin);
