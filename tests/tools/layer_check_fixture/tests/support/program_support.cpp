#include "vd/program.h"
