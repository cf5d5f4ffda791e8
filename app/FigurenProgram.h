// The figure program as a plain entry, for either runner to start.
#pragma once

// Creates the application, runs it until the double click and releases it.
void FigurenProgram();
