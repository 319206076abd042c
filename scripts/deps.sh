# Sourced by scripts/play and scripts/test: installs the Debian packages the build needs when
# any is missing (apt-get update once, then one install), using sudo when not root.

NEMORA_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libsqlite3-dev libboost-dev libspdlog-dev libcli11-dev
  libcurl4-openssl-dev
)
NEMORA_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
)

nemora_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}" >&2
  # sudo resets the environment, so the non-interactive front end is passed through env.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo "${apt[@]}")
    else
      echo "error: packages are missing (${missing[*]}) and this is not root and there is no sudo" >&2
      return 1
    fi
  fi
  "${apt[@]}" update -q || return 1
  "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || return 1
}
