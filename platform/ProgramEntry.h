// How a program written on the kit is started: its entry is a plain function, and one of the
// runners below is the process's main. The runner chooses the backend, runs the entry, and ends
// the run with exit code 0 (or a clear error and a non-zero code when it cannot start). A Halt
// inside the entry (Esc, the close button) unwinds its stack back to the runner first, so that
// the program's destructors run and its files are flushed (RunCatchingHalt, SysUtils.h); so do an
// escaped exception, a signal from outside and the lost window system, each of which then ends
// the run with its own status and message (Endings.h).
#pragma once

using TProgramEntry = void (*)();

// On the user's desktop, in a real window. A missing display is one clear line on stderr, exit 1.
int RunOnDesktop(int argc, char** argv, TProgramEntry entry);

// Without a display, fed by a script of user input (argv[1]); prints what a user would see: each
// message box, each beep, the exit code. Usage errors and bad script lines exit 2 before the
// program runs.
int RunScripted(int argc, char** argv, TProgramEntry entry);

// In a web page (a build for the browser): its canvas fills the page, the page's title is the
// caption, and the end of the program is shown in the page, whose picture stays.
int RunInBrowser(int argc, char** argv, TProgramEntry entry);

// Either of the first two, chosen by the command line: `PROGRAM` runs on the desktop,
// `PROGRAM --script SCRIPT` runs scripted. Other arguments are a usage error on stderr, exit 2.
// In a build for the browser it is RunInBrowser.
int RunProgram(int argc, char** argv, TProgramEntry entry);
