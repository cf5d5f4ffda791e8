// The error list: the first messages, then a count.
#include "ErrorReport.h"

#include <cstdio>

// Takes the message by value and moves it in. With 30 kept, the 31st only raises leftOut and its
// text is dropped.
void AddError(std::vector<std::string>& kept, std::size_t& leftOut, std::string message) {
  if (kept.size() < MaxKeptErrors)
    kept.push_back(std::move(message));
  else
    ++leftOut;
}

void PrintErrors(const std::vector<std::string>& kept, std::size_t leftOut) {
  // Printed through "%s", so a percent sign in a message is not read as a format.
  for (const std::string& message : kept) std::fprintf(stderr, "%s\n", message.c_str());
  if (leftOut > 0) std::fprintf(stderr, "... and %zu more errors\n", leftOut);
}
