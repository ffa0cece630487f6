# Sourced by the scripts that must work on a fresh Debian machine.
# install_missing PACKAGE...: installs the packages with apt (nothing when
# none is given).
install_missing() {
    [ $# -gt 0 ] || return 0
    echo "installing: $*"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "$@"
}
