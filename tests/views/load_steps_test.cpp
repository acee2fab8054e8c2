#include <gtest/gtest.h>

#include "views/load_steps.h"
