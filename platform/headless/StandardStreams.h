// Whether a scripted run can report what it sees: a closed stdout is refused before the run,
// since a file opened later would take its place; a closed stderr (and stdin with it) is given
// the null device for the same reason. One file per system, as the descriptors are the system's.
#pragma once

// False, with the reason on stderr, when stdout is closed.
bool StandardStreamsOpen();
