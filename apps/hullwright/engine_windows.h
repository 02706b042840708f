// The engine windows: 604 (engines and propellers; its thrust-point tab, one column a
// point) and 605 (the systems).
#pragma once

void HW_engine_windows(int win);
// the widgets of window win (604 or 605) for veh slot 0, drawn and edited this frame
