// Includes mid, and base through mid.
#include "base/Base.h"
#include "mid/Mid.h"

int Top() { return Mid() + Base(); }
