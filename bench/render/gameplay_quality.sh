#!/bin/sh
# Client frame time of a real gameplay frame (bench/render/gameplay_frame.scenario) at
# 1280 x 720 for each render quality, and for medium and high again with shadows and
# multisampling off, one after another in one run. From the repository root, on the software
# rasteriser:
#   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" bench/render/gameplay_quality.sh
# IRONWAY names another client build, FRAMES the frames measured per level (300).
set -e
client=${IRONWAY:-build/release/app/ironway/ironway}
frames=${FRAMES:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in "low" "medium shadows off msaa 0" "medium" "high shadows off msaa 0" "high"; do
    { echo "render.quality $level"; cat bench/render/gameplay_frame.scenario; } >"$work/run.scenario"
    printf '%s: ' "$level"
    "$client" --screenshot "$work/frame.png" --frames "$frames" --stats \
        --scenario "$work/run.scenario" 2>/dev/null |
        awk '/frame time p50/ {p50 = $4} /frame time p99/ {p99 = $4}
             /^draw calls/ {calls = $3} /^triangles/ {tris = $2}
             /renderer preparation/ {prep = $3}
             END {printf "p50 %s ms, p99 %s ms, %s draw calls, %s triangles, preparation %s ms\n",
                  p50, p99, calls, tris, prep}'
done
