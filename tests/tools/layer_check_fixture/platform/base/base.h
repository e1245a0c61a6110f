/*
 * Declares the lowest value of the chain, which core builds on.
 */
#pragma once
int base_value();
