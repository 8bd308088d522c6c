# Sourced by the start-time scripts: a temporary folder $ordner, removed on
# exit, with a home of its own, the offscreen platform unless one is set, and
# the median and minimum of a column of a run file.
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A home of its own: no setting or cache of this machine's user is read or written.
mkdir -p "$ordner/heim"
export HOME=$ordner/heim XDG_CONFIG_HOME=$ordner/heim/.config XDG_CACHE_HOME=$ordner/heim/.cache

# Median and minimum of column $1 of a run file $2 (columns of bench/startlauf.cpp).
median() { cut -d' ' -f"$1" "$2" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
minimum() { cut -d' ' -f"$1" "$2" | sort -n | head -1; }
