// The number formats on any format text and any value: a double, a float and an int of the input's
// first bytes, formatted with the rest as the format.

#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/format/NumberFormat.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();  // a format it refuses is a warning line, millions of them in a run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  double value = 0;
  const size_t head = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, head);
  const std::string_view format = fuzz::Bytes(data + head, size - head);
  float asFloat = 0;
  std::memcpy(&asFloat, &value, sizeof asFloat);
  int64_t asInt = 0;
  std::memcpy(&asInt, &value, sizeof asInt);
  rt::FormatNumber(value, format);
  rt::FormatNumber(asFloat, format);
  rt::FormatNumber(asInt, format);
  return 0;
}
