// The record of the io services' calls that the sound and flight tests read.
#include "io/io_services.h"

#include "shell/shared_records.h"

std::vector<io_call_struct> io_calls;

