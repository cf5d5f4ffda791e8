// Messages about bad input lines, kept up to a limit and counted beyond it, so that a file of
// garbage gives a screenful of messages rather than a flood.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Messages kept; those beyond are only counted.
constexpr std::size_t MaxKeptErrors = 30;

// Keeps the message, or once MaxKeptErrors are kept, counts it in leftOut.
void AddError(std::vector<std::string>& kept, std::size_t& leftOut, std::string message);
// Each kept message on a line of stderr, then "... and N more errors" when some were left out.
void PrintErrors(const std::vector<std::string>& kept, std::size_t leftOut);
