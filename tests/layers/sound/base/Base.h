#pragma once
// The lowest module of the layer check fixture.
inline int Base() { return 1; }
