#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tarnivo need,
# skipping those already present. Run as root.
set -euo pipefail

# locales: the charmaps with which the tests compile a locale with a decimal comma.
packages=(g++ cmake make libgtest-dev libbenchmark-dev qt6-base-dev zlib1g-dev locales "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
