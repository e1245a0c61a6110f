/*
 * Declares the shell value that the program's main compares with 0.
 */
#pragma once
int shell_value();
