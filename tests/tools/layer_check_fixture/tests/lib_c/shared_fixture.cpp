#include "lib_c/c.h"
#include FIXTURE_HEADER // FAULT
