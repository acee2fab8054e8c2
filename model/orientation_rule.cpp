#include "model/orientation_rule.h"
