# Sourced by the start-time scripts: a temporary folder $ordner, removed on
# exit, with a home of its own, and the offscreen platform unless one is set.
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A home of its own: no setting or cache of this machine's user is read or written.
mkdir -p "$ordner/heim"
export HOME=$ordner/heim XDG_CONFIG_HOME=$ordner/heim/.config XDG_CACHE_HOME=$ordner/heim/.cache
