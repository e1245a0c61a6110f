/*
 * Declares the tools value, which is built directly on core's.
 */
#pragma once
int tools_value();
