#!/usr/bin/env bash
# installed_program.sh BUILD_DIR SOURCE_DIR
# Installs the build into a temporary prefix and plays it from a folder that has no scenes: the
# installed program must find its own data. Everything it writes stays in the temporary folder.
set -euo pipefail
build=$1 source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/elsewhere" "$tmp/home"
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
cp "$source/tests/scripts/level0_opening.rhs" "$tmp/elsewhere/"
cd "$tmp/elsewhere"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data
unset ROADHAUL_SCENES
rh=$tmp/prefix/bin/roadhaul

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in share/roadhaul/scenes/build.json share/roadhaul/scenes/assets.json share/doc/roadhaul/README.md \
         share/bash-completion/completions/roadhaul; do
  [ -f "$tmp/prefix/$f" ] || fail "not installed: $f"
done
[ ! -e "$tmp/prefix/share/roadhaul/scenes/gen_5_gameplay.py" ] || fail "the scene generator was installed"
if command -v help2man >/dev/null; then
  [ -f "$tmp/prefix/share/man/man1/roadhaul.1" ] || fail "no manual page"
fi

"$rh" --version
"$rh" check
"$rh" run level0_opening.rhs --fresh
out=$("$rh" autoplay --start 5_GamePlay --level 0 --fresh)
echo "$out"
grep -q "level complete" <<<"$out" || fail "the level-0 autoplay did not complete"
[ -f "$XDG_DATA_HOME/roadhaul/store.json" ] || fail "the store was not written under XDG_DATA_HOME"

# Without its data the program names every place it looked at.
rm -rf "$tmp/prefix/share/roadhaul"
set +e
err=$("$rh" check 2>&1)
code=$?
set -e
[ "$code" -eq 1 ] || fail "check without scenes exited $code"
grep -q "share/roadhaul/scenes" <<<"$err" || fail "the installed data folder is not named: $err"
grep -q "ROADHAUL_SCENES" <<<"$err" || fail "ROADHAUL_SCENES is not named: $err"
ROADHAUL_SCENES=$source/scenes "$rh" check
echo "installed program: ok"
