/* C sources are read as C++ ones are. */
#include "vd/program.h" // FAULT
