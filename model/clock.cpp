#include "model/clock.h"
