// Stand-in until the world editor's tile code lands: no tile is loaded. Weak; delete
// it in the change that adds the real definition.
#include "apps/terramold/tm_files.h"

#define SV_STANDIN __attribute__((weak))

SV_STANDIN void move_to_right_file(float, float) {}
