#include "model/packing_plan.h"
