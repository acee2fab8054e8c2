#include "model/plan_item.h"
