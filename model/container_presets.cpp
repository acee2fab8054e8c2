#include "model/container_spec.h"
