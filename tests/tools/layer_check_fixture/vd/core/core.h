/*
 * Declares the core value used by mid, tools and the test.
 */
#pragma once
int core_value();
