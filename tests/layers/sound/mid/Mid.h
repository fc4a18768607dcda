#pragma once
// Builds on base in its header, so whoever links mid may include base.
#include "base/Base.h"
inline int Mid() { return Base() + 1; }
