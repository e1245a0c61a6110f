/*
 * Declares the helper that turns a condition into an exit code.
 */
#pragma once
int check(bool passed);
