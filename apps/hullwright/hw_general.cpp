#include "apps/hullwright/hw_general.h"

void HW_general_window() {}
void HW_calibration_window() {}
