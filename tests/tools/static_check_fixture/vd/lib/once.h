// A macro that makes state wherever it is used.
#pragma once

#define FIXTURE_ONCE(name) static bool name = false;
