// What the desktop backend does when memory runs out: one clear line on stderr and exit code 1,
// rather than the abort of an uncaught std::bad_alloc.
#pragma once

[[noreturn]] void ExitOutOfMemory();
// Makes every failed operator new anywhere in the process end that way.
void ExitWhenOutOfMemory();
