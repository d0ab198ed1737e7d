#!/usr/bin/env bash
# Installs what building and testing Tessaline needs, on Debian 12, when missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libacl1-dev
    fonts-liberation fonts-dejavu-core
    xvfb xauth
    locales
    clang libclang-rt-14-dev clang-format git
)
if [ -f "$(dirname "$0")/deps-extra.txt" ]; then
    while read -r name; do
        [ -n "$name" ] && [ "${name#\#}" = "$name" ] && packages+=("$name")
    done < "$(dirname "$0")/deps-extra.txt"
fi

missing=()
for package in "${packages[@]}"; do
    dpkg -s "$package" > /dev/null 2>&1 || missing+=("$package")
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
fi
# The widget tests run once more under the Russian locale of the program's users.
available="$(locale -a 2> /dev/null || true)"
if ! grep -qix 'ru_RU\.utf-\?8' <<< "$available"; then
    echo "Generating the locale ru_RU.UTF-8"
    $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
