// A window program's standard output and error on the console it was started from: the system
// gives a program of the window subsystem none, unless the starter redirected them.
#pragma once

// Gives stdout and stderr, where the starter left them without a handle, to the parent's
// console when it has one; redirected streams (pipes, files) stay as they are.
void UseParentConsole();
