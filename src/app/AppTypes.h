#pragma once
// Registers every type the app's scene files describe: the run time's, each app library's and the
// app's own screens (see TypeRegistry.h). The program, the tests and the benchmarks call it before
// they load anything. Idempotent.

void RegisterAppTypes();
