#include "state/HShareData.h"
