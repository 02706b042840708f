/* Needs a library that is not on the loader's path: loading it fails. */
#include "SVHK.h"
#include <stdio.h>

int svhk_sample_dep_value(void);

int SVPluginStart(char* name, char* signature, char* description)
{
    snprintf(name, SVHK_TEXT_MAX, "%s", "Needs missing");
    snprintf(signature, SVHK_TEXT_MAX, "%s", "quellmont.samples.needs_missing");
    snprintf(description, SVHK_TEXT_MAX, "%s", "Linked against a library that is not installed.");
    return svhk_sample_dep_value() == 7;
}
