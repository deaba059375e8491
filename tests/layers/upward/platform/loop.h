#pragma once
// The lowest layer: includes only the standard library.

#include <string>
