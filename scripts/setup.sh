#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; installs nothing
# when they are all present. Sourced or run by run.sh and test.sh.
set -euo pipefail

packages=(
    # toolchain, and the formatter the test command checks the sources with
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
    # Qt 6 base, WebEngine, Test and the translations of Qt's own dialog texts
    qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-translations-l10n libgl-dev libxkbcommon-dev
    # the take-off list: its Excel export, and the readers its tests check the exports with
    libxlsxwriter-dev python3-openpyxl poppler-utils
    # the take-off list file's CSV parser
    libcsv-dev
    # customers' workbooks: .xlsx (a zip of XML parts) and .xls (BIFF)
    libquazip1-qt6-dev libfreexl-dev zlib1g-dev
    # the spreadsheet the tests open our CSV and workbooks in, as a customer would
    libreoffice-calc-nogui
    # benchmarks
    libbenchmark-dev
    # the start-up probes watch windows over X (Xlib with shared-memory images, xcb)
    libx11-dev libxext-dev libxcb1-dev
    # CJK fonts for the simplified Chinese interface
    fonts-arphic-uming fonts-noto-cjk fonts-wqy-zenhei
    # a real X server, a window manager, a session bus and accessibility for the GUI tests
    xvfb xauth x11-utils xdotool xclip openbox dbus dbus-x11 at-spi2-core python3 python3-pyatspi
    # keys of their own for the characters the list tool's end-to-end tests type (xmodmap)
    x11-xserver-utils
    # screenshots of the end-to-end run
    imagemagick
    # desktop integration checks
    desktop-file-utils appstream
    # the Debian package: dpkg-shlibdeps and file, which CPack's DEB generator uses
    dpkg-dev file
    # ps and pgrep for the process checks of the session tests
    procps
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
