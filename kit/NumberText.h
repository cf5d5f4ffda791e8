// Numbers as a user types them: the reading that Tastatur::ReadNumber accepts a line by.
#pragma once

#include <optional>
#include <string_view>

// The number the text stands for: blanks, an optional sign, digits with at most one decimal
// separator (a point or a comma, whatever the locale: users type either, and neither groups
// thousands) and at least one digit, then optionally e or E, an optional sign and digits; blanks
// after it. None for any other text and for a number beyond a double's range; one too small for
// it gives the nearest double, at last zero with its sign.
std::optional<double> NumberFromText(std::string_view text);
