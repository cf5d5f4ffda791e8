// Tests of the rasteriser: placeholder until its owner fills it in.
#include <gtest/gtest.h>
