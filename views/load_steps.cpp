#include "views/load_steps.h"
