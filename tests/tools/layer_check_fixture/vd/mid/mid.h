/*
 * Declares the middle value, which the shell builds on.
 */
#pragma once
int mid_value();
