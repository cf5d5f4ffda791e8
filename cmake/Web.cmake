# A build for the browser, configured through emcmake with Debian's emscripten (3.1.6):
#   emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release
# Programs become web pages (PROGRAM.html with its .js and .wasm). What that build needs here:
#
# - C++20 (-std=c++20, set for the whole project), and Emscripten's libc++ 14 has no floating-point
#   std::to_chars: the number formatting takes its digits from a file of the browser's own
#   (platform/web/ScientificDigits.cpp).
# - C++ exceptions caught (-fexceptions when compiling and linking everything): Halt unwinds by
#   one, and without it Emscripten compiles every catch away.
# - ASYNCIFY: the program's loop polls; at each turn the browser gets, the program's stack is set
#   aside and resumed after (platform/web/WebPage.h).
# - what Debian's emscripten needs from Node 20 (NODE_PATH, the emulator's flag): in
#   MalorixWebNode.cmake, which projects on the installed kit get too.
# Of the tests, the portable unit tests can run under Node (tests/CMakeLists.txt); they are off
# unless asked for (-DMALORIX_TESTS=ON; the default is set before the option, in the top
# CMakeLists.txt), so that building the pages builds no tests.
set(MALORIX_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(MALORIX_FUZZ OFF CACHE BOOL "" FORCE)

include(${CMAKE_CURRENT_LIST_DIR}/MalorixWebNode.cmake)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Every program a page: PROGRAM.html with its .js and .wasm.
set(CMAKE_EXECUTABLE_SUFFIX .html)

# What every program on the kit links in a page: the page's JavaScript and its HTML, and how the
# program runs there. The files lie in the source tree while building, under share/malorix/web
# once installed.
add_library(malorix_web_page INTERFACE)
foreach(option IN ITEMS pre-js:page.js shell-file:shell.html)
  string(REPLACE ":" ";" option ${option})
  list(GET option 0 flag)
  list(GET option 1 file)
  target_link_options(malorix_web_page INTERFACE
    "SHELL:--${flag} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform/web/${file}>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/share/malorix/web/${file}>")
endforeach()
target_link_options(malorix_web_page INTERFACE
  -fexceptions
  -sASYNCIFY
  # Room for the program's stack while the browser has its turn.
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  # The page is small; minifying it would need a tool Debian does not package.
  -sMINIFY_HTML=0
)
target_compile_options(malorix_web_page INTERFACE -fexceptions)
# Pages are linked again when their JavaScript or HTML changes.
set_property(TARGET malorix_web_page PROPERTY INTERFACE_LINK_DEPENDS
             $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform/web/page.js>
             $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform/web/shell.html>)
