# What Debian's emscripten (3.1.6) needs from Node 20, for the kit's own build for the browser and
# for projects on the kit built for it (MalorixConfig.cmake includes this too):
# - it runs its JavaScript optimiser with Node, which finds Debian's acorn only through
#   NODE_PATH: linking gets it from here;
# - Node 20 has a fetch of its own, which Emscripten 3.1.6's code takes for a browser's when run
#   under Node, and refuses the --experimental-wasm-threads that emcmake gives the emulator:
#   programs run under Node (tests' emulator) with --no-experimental-fetch instead.
find_path(MALORIX_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
if(NOT CMAKE_CXX_LINKER_LAUNCHER)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${MALORIX_NODE_MODULES})
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${MALORIX_NODE_MODULES})
endif()
find_program(MALORIX_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MALORIX_NODE} --no-experimental-fetch)
