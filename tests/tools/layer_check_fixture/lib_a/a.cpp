#include "lib_a/a.h"
#include "lib_b/b.h"
// Each form the compiler takes for a header of the tree; fix_a does not link fix_c.
#include <lib_c/c.h> // FAULT
  #	include	<lib_c/c.h> // FAULT
/* before */ # /* between */ include"lib_c/c.h" // FAULT
%:include <lib_c/c.h> // FAULT
#include_next <lib_c/c.h> // FAULT
#import <lib_c/c.h> // FAULT
// Headers of the system and text that only looks like an include are none.
#include <vector>
// #include <lib_c/c.h>
/*
#include <lib_c/c.h>
*/
const char* kText = R"(
#include <lib_c/c.h>
)";
// Directives continued on the next line, in the name or after the #; and
// a comment continued on the next line, which hides what is there.
#include "lib_c/\
c.h" // FAULT
#\
include <lib_c/c.h> // FAULT
// a comment continued \
#include <lib_c/c.h>
