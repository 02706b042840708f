/* Needs a library that is not on the loader's path: loading it fails. */
#include "SVHK.h"
#include <string.h>

int svhk_sample_dep_value(void);

int SVPluginStart(char* name, char* signature, char* description)
{
    strcpy(name, "Needs missing");
    strcpy(signature, "quellmont.samples.needs_missing");
    strcpy(description, "Linked against a library that is not installed.");
    return svhk_sample_dep_value() == 7;
}
