/* A loadable module without the start entry point. */
#include "SVHK.h"

void SVPluginStop(void) {}
