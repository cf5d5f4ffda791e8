# The kit for other projects: `cmake --install` puts its headers and static libraries under a
# prefix with a CMake package, whose one target Malorix::Malorix brings the kit, the platform, both
# backends and the runners, and with a pkg-config file; `cpack -G DEB` makes a Debian package.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The one target. Inside this build its alias is what the examples link, as an outside project does.
add_library(malorix INTERFACE)
set_target_properties(malorix PROPERTIES EXPORT_NAME Malorix)
if(EMSCRIPTEN)
  target_link_libraries(malorix INTERFACE malorix_kit malorix_web_main)
else()
  target_link_libraries(malorix INTERFACE malorix_kit malorix_run_program)
endif()
target_compile_features(malorix INTERFACE cxx_std_20)
if(MALORIX_SANITIZE OR MALORIX_FUZZ)
  # Instrumented libraries need the sanitizers' run-time in whatever links them.
  set(malorixInstrumentation -fsanitize=address,undefined)
  target_link_options(malorix INTERFACE ${malorixInstrumentation})
endif()
if(WIN32)
  # A program on the kit runs wherever it is copied: the compiler's run-time libraries go in.
  target_link_options(malorix INTERFACE -static)
endif()
add_library(Malorix::Malorix ALIAS malorix)

# The static libraries, each before those it needs (the order pkg-config's users link them in).
# The desktop's backend is the system's: FLTK on X11, Win32 on Windows; a page has the browser's.
if(EMSCRIPTEN)
  set(malorixLibraries malorix_web_main malorix_kit malorix_web malorix_platform malorix_image
      malorix_raster)
  set(malorixInterfaces malorix_web_page)
  install(FILES platform/web/page.js platform/web/shell.html
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/malorix/web)
  # The page server, for the users' pages: only the browser's build makes pages.
  install(FILES tools/web-server.mjs DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/malorix/web
          RENAME serve.mjs)
  install(FILES cmake/MalorixWebNode.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Malorix)
elseif(WIN32)
  set(malorixLibraries malorix_run_program malorix_desktop_main malorix_script_main malorix_kit
      malorix_windows malorix_headless malorix_platform malorix_image malorix_raster)
  set(malorixInterfaces)
else()
  set(malorixLibraries malorix_run_program malorix_desktop_main malorix_script_main malorix_kit
      malorix_desktop malorix_headless malorix_platform malorix_image malorix_raster)
  set(malorixInterfaces malorix_fltk)
endif()
# The package's config file tells the builds apart by this, and refuses a build for another kind.
set(MALORIX_WEB OFF)
if(EMSCRIPTEN)
  set(MALORIX_WEB ON)
  set(MALORIX_PACKAGE_KIND web)
elseif(WIN32)
  set(MALORIX_PACKAGE_KIND windows)
  # The toolchain that Linux hosts build their Windows programs with, beside the package.
  install(FILES cmake/MingwToolchain.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Malorix)
else()
  set(MALORIX_PACKAGE_KIND linux)
endif()
set(malorixCMakeDir ${CMAKE_INSTALL_LIBDIR}/cmake/Malorix)
install(TARGETS malorix ${malorixLibraries} ${malorixInterfaces} EXPORT MalorixTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT MalorixTargets NAMESPACE Malorix:: DESTINATION ${malorixCMakeDir})
# The teachers' tool beside the libraries, where the system has it built.
if(TARGET malorix-check)
  install(TARGETS malorix-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The headers a program includes, and every header of ours that they include in turn, in their
# folders, so that "kit/mMalorix.h" and "platform/ProgramEntry.h" resolve under include/malorix.
function(MalorixHeaderClosure result)
  set(pending ${ARGN})
  set(found)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST found)
      continue()
    endif()
    list(APPEND found ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} lines REGEX "^#include \"")
    get_filename_component(folder ${header} DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      # Relative to the including header first, then to the include root, as the compiler does.
      if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/${included})
        set(included_path ${folder}/${included})
      elseif(included STREQUAL "ExtendedReal.h" OR included STREQUAL "KitCallGuard.h")
        # The system's own, found on the include path: installed beside their includers below.
        continue()
      else()
        set(included_path ${included})
      endif()
      cmake_path(NORMAL_PATH included_path)
      list(APPEND pending ${included_path})
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()
MalorixHeaderClosure(malorixHeaders kit/mMalorix.h platform/ProgramEntry.h)
if(EMSCRIPTEN)
  set(systemHeaderFolder platform/web)
else()
  set(systemHeaderFolder platform/posix)
endif()
install(FILES ${systemHeaderFolder}/ExtendedReal.h ${systemHeaderFolder}/KitCallGuard.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/malorix/platform)
foreach(header IN LISTS malorixHeaders)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/malorix/${folder})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
endforeach()

# The CMake package.
configure_package_config_file(cmake/MalorixConfig.cmake.in MalorixConfig.cmake
                              INSTALL_DESTINATION ${malorixCMakeDir})
write_basic_package_version_file(MalorixConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/MalorixConfig.cmake
              ${PROJECT_BINARY_DIR}/MalorixConfigVersion.cmake
        DESTINATION ${malorixCMakeDir})

# The guide, the script format and the examples, for reading: in the folders they have here, so
# that the guide's links work in the installed copy as they do in the repository.
set(malorixDocDir ${CMAKE_INSTALL_DATAROOTDIR}/doc/malorix)
install(FILES README.md DESTINATION ${malorixDocDir})
install(FILES docs/kit.md DESTINATION ${malorixDocDir}/docs)
install(DIRECTORY docs/pictures DESTINATION ${malorixDocDir}/docs)
install(FILES platform/headless/SCRIPTS.md DESTINATION ${malorixDocDir}/platform/headless)
install(FILES examples/Spiral.cpp examples/SketchPad.cpp examples/CatchGame.cpp
              examples/GuessNumber.cpp examples/House.cpp examples/PictureViewer.cpp
              examples/DiceGame.cpp
        DESTINATION ${malorixDocDir}/examples)
install(DIRECTORY examples/pictures DESTINATION ${malorixDocDir}/examples)
install(FILES tests/install/outside/Hello.cpp tests/install/outside/CMakeLists.txt
              tests/install/outside/ThirdEdition.cpp tests/install/outside/thirdedition.txt
              tests/install/outside/sprite.png
        DESTINATION ${malorixDocDir}/tests/install/outside)
# Pages need neither pkg-config nor a package; Windows has no pkg-config and gets a ZIP.
if(EMSCRIPTEN)
  return()
endif()
if(NOT WIN32)
  # The pkg-config file; relocatable, since its prefix is found from where the file lies.
  file(RELATIVE_PATH pcPrefix /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  string(REGEX REPLACE "/$" "" pcPrefix "${pcPrefix}")
  list(TRANSFORM malorixLibraries PREPEND -l OUTPUT_VARIABLE pcLibs)
  # pkg-config cannot ask fltk-config: FLTK's flags as this machine gives them.
  get_target_property(pcFltk malorix_fltk INTERFACE_LINK_LIBRARIES)
  string(JOIN " " pcLibs ${pcLibs} ${pcFltk} ${malorixInstrumentation})
  configure_file(cmake/malorix.pc.in malorix.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/malorix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

# The packages: cpack in the build folder, after the build. Installing and packaging take what
# the build made and start no build of everything: the package test runs while other tests use
# the build's programs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_VENDOR "Malorix developers")
set(CPACK_PACKAGE_CONTACT "Malorix developers <dev@malorix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "drawing kit for beginners' programs: polled mouse and keyboard, turtle pens")
if(WIN32)
  # For mingw-w64 users: a ZIP to unpack anywhere and point CMAKE_PREFIX_PATH at.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME malorix)
  set(CPACK_SYSTEM_NAME mingw-w64-x86_64)
else()
  # The Debian package.
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME libmalorix-dev)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
  # The glyphs are in the libraries: a program built on the kit needs no font package.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfltk1.3-dev, libx11-dev, libxext-dev, libpng-dev, zlib1g-dev, pkg-config")
endif()
include(CPack)
