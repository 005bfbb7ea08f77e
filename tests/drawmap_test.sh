#!/usr/bin/env bash
# The example program from the outside: tests/drawmap_test.sh DRAWMAP, or the words that run it, such as Wine's
set -euo pipefail
# Wine reads the arguments in the locale's character set.
export LC_ALL=C.UTF-8
drawmap=("$@")
land=/usr/share/magics/110m/ne_110m_land.shp
places=/usr/share/magics/10m/ne_10m_populated_places_simple.shp

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

fail() { echo "FAILED: $*" >&2 && exit 1; }
draw() { "${drawmap[@]}" --size 200x100 -o "$@"; }

# One line on stderr, that status, and no picture.
refuses() {
  local expected=$1 status=0
  shift
  draw refused.png "$@" 2>errors || status=$?
  [[ $status == "$expected" && $(wc -l <errors) == 1 && ! -e refused.png ]] || fail "$* gave $status: $(cat errors)"
}
refuses 2
refuses 2 $land --color red
refuses 2 $land --extent 0,0,0,1
refuses 2 --where 1=1 $land
refuses 1 missing.shp
refuses 1 $land --where "no_such_field = 1"
refuses 1 $land --select "1 = 1; DROP TABLE t"
refuses 1 $land --breaks no_such_field:3
echo junk >junk.lyr
refuses 1 junk.lyr

# Each option shows, and a layer file paints what its layer painted.
draw plain.png $places --color 336699
draw filtered.png $places --color 336699 --where "pop_max > 5000000"
draw selected.png $places --color 336699 --select "pop_max > 5000000"
draw unique.png $places --unique featurecla
draw breaks.png $places --breaks pop_max:4 --where "pop_max > 100000" --save saved.lyr
[[ $(cksum ./*.png | cut -d' ' -f1 | sort -u | wc -l) == 5 ]] || fail "two options gave the same picture"
draw loaded.png saved.lyr
cmp breaks.png loaded.png

# The first layer lies at the bottom.
draw covered.png $land --color FF0000 $land --color 0000FF
draw blue.png $land --color 0000FF
cmp covered.png blue.png

# Names are taken as they are spelt, also where the system's code page cannot spell them.
for extension in shp shx dbf prj; do cp "${land%.shp}.$extension" "Straße ✓.$extension"; done
draw "Karte ✓.png" "Straße ✓.shp" --color 0000FF
cmp blue.png "Karte ✓.png"
