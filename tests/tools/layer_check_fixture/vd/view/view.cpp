#include "vd/base/base.h" // FAULT
