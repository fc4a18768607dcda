#include "state/StatsBase.h"
