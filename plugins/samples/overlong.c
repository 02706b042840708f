/* Writes 300 characters without a NUL into each of its start texts. */
#include "SVHK.h"
#include <string.h>

int SVPluginStart(char* name, char* signature, char* description)
{
    memset(name, 'n', 300);
    memset(signature, 's', 300);
    memset(description, 'd', 300);
    return 1;
}
