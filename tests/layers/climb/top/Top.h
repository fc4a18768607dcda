#pragma once
// A module above base.
inline int Top() { return 2; }
