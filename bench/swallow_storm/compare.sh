#!/usr/bin/env bash
# Runs our swallow_storm against the raw-Bullet anchor: builds both, runs them interleaved
# RUNS times (default 3), prints the medians and our CPU time over raw Bullet's, and checks
# that both agree (same checksums, landings within max(3, 2 %), fall frames within 15 %).
#
#   bench/swallow_storm/compare.sh              # BUILD_DIR defaults to /tmp/build-swallow-storm
#   RUNS=5 BUILD_DIR=/tmp/mybuild bench/swallow_storm/compare.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
RUNS=${RUNS:-3}
BUILD_DIR=${BUILD_DIR:-/tmp/build-swallow-storm}
anchor_src=${ANCHOR_SRC:-$root/../shared/bench/raw_bullet}

cmake -S "$root" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" --target swallow_storm -j "$(nproc)" >/dev/null
ours="$BUILD_DIR/bench/swallow_storm/swallow_storm"
# The anchor builds next to its sources; build a copy, so the shared folder stays untouched.
anchor_copy=${ANCHOR_BUILD:-/tmp/swallow-storm-anchor}
mkdir -p "$anchor_copy"
cp "$anchor_src/build.sh" "$anchor_src/swallow_storm.cpp" "$anchor_copy/"
raw=$("$anchor_copy/build.sh" | tail -n 1)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # run NAME CMD...: append the RESULT line of one run to $out/NAME
  local name=$1; shift
  local line
  line=$("$@" 2>&1 | grep '^RESULT' || true)
  if [[ -z $line ]]; then echo "FAIL: $name printed no RESULT line" >&2; exit 1; fi
  echo "$line" >>"$out/$name"
}
for ((i = 1; i <= RUNS; i++)); do
  run raw "$raw" --mesh refit
  run ours "$ours" --mesh refit
done

summary() {  # summary FILE: medians of the numeric keys, the checksums and ok of every run
  awk '
    function med(k,   n, i, j, t, a) {
      n = 0; for (i = 1; i <= NR; i++) a[++n] = v[i, k]
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { for (i = 1; i <= NF; i++) { split($i, kv, "="); v[NR, kv[1]] = kv[2] } }
    END {
      ok = 1; for (i = 1; i <= NR; i++) if (v[i, "ok"] != 1) ok = 0
      printf "wall %.4f cpu %.4f mean %.4f p99 %.4f mesh %.3f step %.3f landings %d fall %.2f remaining %d layout %s path %s ok %d\n",
        med("wall_s"), med("cpu_s"), med("mean_ms"), med("p99_ms"), med("mesh_ms"), med("step_ms"),
        med("landings"), med("fall_frames"), med("remaining"), v[1, "layout"], v[1, "path"], ok
    }' "$1"
}
r=$(summary "$out/raw")
o=$(summary "$out/ours")
echo "swallow storm, medians of $RUNS interleaved runs ($(nproc) cores)"
echo "raw-bullet  $r"
echo "sinkhole    $o"
echo "$r" "|" "$o" | awk '
  { split($0, halves, " \\| "); n = split(halves[1], a, " "); for (i = 1; i < n; i += 2) R[a[i]] = a[i + 1]
    n = split(halves[2], b, " "); for (i = 1; i < n; i += 2) O[b[i]] = b[i + 1] }
  END {
    printf "cpu ratio %.3f (target <= 1.25), frame mean ratio %.3f\n", O["cpu"] / R["cpu"], O["mean"] / R["mean"]
    bad = 0
    if (O["ok"] != 1) { print "CHECK FAILED: a run of ours was not ok"; bad = 1 }
    if (O["layout"] != R["layout"] || O["path"] != R["path"]) { print "CHECK FAILED: layout or path checksum differs"; bad = 1 }
    d = O["landings"] - R["landings"]; if (d < 0) d = -d; tol = 0.02 * R["landings"]; if (tol < 3) tol = 3
    if (d > tol) { print "CHECK FAILED: landings " O["landings"] " vs " R["landings"]; bad = 1 }
    d = O["fall"] - R["fall"]; if (d < 0) d = -d
    if (d > 0.15 * R["fall"]) { print "CHECK FAILED: fall frames " O["fall"] " vs " R["fall"]; bad = 1 }
    if (O["cpu"] > 1.25 * R["cpu"]) { print "CHECK FAILED: cpu time over 1.25 x raw Bullet"; bad = 1 }
    if (!bad) print "checks: same layout and path; landings and fall frames agree; cpu within 1.25 x"
    printf "RESULT swallow_storm_compare cpu_ratio=%.3f mean_ratio=%.3f ours_mean_ms=%.4f ours_p99_ms=%.4f landings=%d ok=%d\n",
      O["cpu"] / R["cpu"], O["mean"] / R["mean"], O["mean"], O["p99"], O["landings"], !bad
    exit bad
  }'
