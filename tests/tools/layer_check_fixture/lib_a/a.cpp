#include "lib_a/a.h"
#include "lib_b/b.h"
