# The Debian packages the project needs, and the one function that installs what is missing.
# Sourced by tools/run, tools/test and tools/bench. Installed without recommended packages, so
# what is only recommended (clang's sanitizer and fuzzer runtimes) is named here.

# FreeType, fontconfig and the DejaVu fonts serve the build alone, which renders the kit's glyphs
# from them; the programs built need none of them. ALSA's headers serve the tones, whose library
# a program loads when it sounds one (libasound2 comes with the headers, for the tests).
BUILD_PACKAGES="g++ cmake make pkg-config libfltk1.3-dev libxext-dev libfreetype-dev libfontconfig-dev
  libpng-dev zlib1g-dev fonts-dejavu-core libasound2-dev"
# Cross-building for Windows (tools/windows): mingw-w64's posix-threaded compilers, GoogleTest's
# sources to build with them, Wine to run what they make (with its own fonts, only recommended:
# without them its title bars show letters for their buttons), and what the glyph generator needs
# on the build host.
WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine g++ cmake make
  pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core"
# The pages (tools/web): Debian's emscripten, Node for its tools, the tests' server and
# puppeteer-core, chromium and firefox-esr for the browser tests; the glyphs rendered on the build
# machine, as for its own build, with its compiler.
WEB_PACKAGES="emscripten nodejs chromium firefox-esr g++ cmake make libfreetype-dev
  libfontconfig-dev fonts-dejavu-core"
TEST_PACKAGES="$BUILD_PACKAGES libgtest-dev libgmock-dev libbenchmark-dev xvfb openbox xdotool
  wmctrl x11-utils x11-apps x11-xserver-utils libxtst-dev clang libclang-rt-14-dev clang-format locales"
# malorix-check's test runs a class inside bubblewrap; its recordings are read back by PIL.
TEST_PACKAGES="$TEST_PACKAGES bubblewrap python3-pil"
# The table of behaviours reads the screen with ImageMagick's import: xwd shows a Wine window that
# lies wholly inside another black, as it pieces its picture together colormap by colormap.
TEST_PACKAGES="$TEST_PACKAGES imagemagick"
TEST_PACKAGES="$TEST_PACKAGES $WEB_PACKAGES"
TEST_PACKAGES="$TEST_PACKAGES $WINDOWS_PACKAGES"
# The window managers the desktop tests run the program under; xfwm4 wants a session bus
# (dbus-run-session) and its settings daemon.
DESKTOP_WM_PACKAGES="fluxbox icewm twm xfwm4 xfconf dbus-daemon"
TEST_PACKAGES="$TEST_PACKAGES $DESKTOP_WM_PACKAGES"
# What tools/bench needs beyond the tests: SDL2 for the peer program it compares with, cairo and
# pixman for the fills' peers.
BENCH_PACKAGES="libsdl2-dev libcairo2-dev libpixman-1-dev"

# EnsurePackages PKG...: installs the missing ones through apt-get when run as root; otherwise
# prints the one command that would, and stops.
EnsurePackages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}
