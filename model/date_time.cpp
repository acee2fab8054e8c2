#include "model/date_time.h"
