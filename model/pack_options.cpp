#include "model/pack_options.h"
