#include "model/box_type.h"
