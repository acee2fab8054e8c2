#include "model/rounding.h"
