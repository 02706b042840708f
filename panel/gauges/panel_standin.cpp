// Stand-in until the instrument panel lands: the dome render's panel pass draws nothing.
// Weak; delete it with the real definition.
#include "shell/app_callbacks.h"

__attribute__((weak)) void APPLICATION_update_panel() {}
