#!/bin/sh
# pre-commit runs the repository's hooks (.pre-commit-hooks.yaml, copied
# into a hooks repository of its own) on the staged files of a throw-away
# repository, with the built zandrel-fmt: the check lists the unformatted
# Pascal sources, the formatting hook formats them in place without backups
# and leaves every other file alone.
# Usage: pre_commit_test.sh ZANDREL_FMT HOOKS_FILE WORK_DIR
set -eu
fmt=$1
hooks=$2
work=$3
for tool in pre-commit git; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is not installed (scripts/setup installs Debian's pre-commit): test skipped"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work/bin" "$work/hooks" "$work/repo/src"
ln -s "$fmt" "$work/bin/zandrel-fmt"
export PATH="$work/bin:$PATH" PRE_COMMIT_HOME="$work/cache" HOME="$work" GIT_CONFIG_NOSYSTEM=1
git config --global user.email test@example.invalid
git config --global user.name test
git config --global init.defaultBranch main

cp "$hooks" "$work/hooks/.pre-commit-hooks.yaml"
git -C "$work/hooks" init -q
git -C "$work/hooks" add .pre-commit-hooks.yaml
git -C "$work/hooks" commit -qm hooks

cd "$work/repo"
git init -q
messy='begin
x:=1;
end;'
formatted='begin
  x := 1;
end;'
printf '%s\n' "$messy" > src/a.pas
printf '%s\n' "$messy" > src/B.PP
printf '%s\n' "$messy" > src/c.Dpr
printf '%s\n' "$formatted" > src/done.inc
printf '%s\n' "$messy" > src/notes.txt
printf '%s\n' "$messy" > src/unstaged.pas
git add src/a.pas src/B.PP src/c.Dpr src/done.inc src/notes.txt

fail() { echo "pre-commit test: $*"; exit 1; }

if pre-commit try-repo "$work/hooks" zandrel-fmt-check > "$work/check.out" 2>&1; then
  cat "$work/check.out"; fail "the check passed unformatted files"
fi
for name in src/a.pas src/B.PP src/c.Dpr; do
  grep -qx "$name" "$work/check.out" || { cat "$work/check.out"; fail "the check did not list $name"; }
done
! grep -q 'done.inc\|notes.txt\|unstaged' "$work/check.out" || { cat "$work/check.out"; fail "the check listed a file it should not"; }

# Formatting changes files, so pre-commit stops the commit once.
if pre-commit try-repo "$work/hooks" zandrel-fmt > "$work/format.out" 2>&1; then
  cat "$work/format.out"; fail "the formatting hook reported no change"
fi
grep -q 'files were modified by this hook' "$work/format.out" || { cat "$work/format.out"; fail "no files were modified"; }
for name in src/a.pas src/B.PP src/c.Dpr src/done.inc; do
  [ "$(cat "$name")" = "$formatted" ] || fail "$name is not formatted: $(cat "$name")"
done
for name in src/notes.txt src/unstaged.pas; do
  [ "$(cat "$name")" = "$messy" ] || fail "$name was changed"
done
leftovers=$(find . -path ./.git -prune -o -type f -print | grep -v '\.\(pas\|PP\|Dpr\|inc\|txt\)$' || true)
[ -z "$leftovers" ] || fail "the hook left files behind: $leftovers"

git add src/a.pas src/B.PP src/c.Dpr
pre-commit try-repo "$work/hooks" zandrel-fmt-check > "$work/again.out" 2>&1 || { cat "$work/again.out"; fail "the check failed on formatted files"; }
pre-commit try-repo "$work/hooks" zandrel-fmt > "$work/again.out" 2>&1 || { cat "$work/again.out"; fail "formatting changed formatted files"; }
echo "pre-commit: the check lists the unformatted sources, the hook formats them in place and nothing else"
