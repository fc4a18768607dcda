// The lowest module reaching up into top: what the check refuses.
#include "top/Top.h"

int Base() { return Top(); }
