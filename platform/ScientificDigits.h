// A real's digits in scientific notation, locale-free: the one step of number formatting whose
// means differ between the platform's builds (one small file each).
#pragma once

#include <string>

// "d.ddde+x" or "d.ddde-x", with `decimals` digits after the point, rounded to nearest.
std::string ScientificDigits(long double magnitude, int decimals);
