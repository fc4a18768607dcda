// The script parser on any text: it returns a script or one error, never crashes.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/harness/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto script = rt::Script::Parse(std::string(fuzz::Bytes(data, size)), "fuzz.txt", error);
  if (!script && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
