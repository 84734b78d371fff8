#!/bin/sh
# Headless Neovim, its built-in LSP client pointed at zandrel-fmt --lsp,
# formats a messy unit, a range of another and meets a refused result; the
# files it writes must be what zandrel-fmt itself makes of them.
# Usage: neovim_lsp_test.sh ZANDREL_FMT WORK_DIR
set -eu
fmt=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v nvim >/dev/null 2>&1; then
  echo "neovim is not installed (scripts/setup installs Debian's neovim): test skipped"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/project" "$work/home"
printf '[Converting]\r\nStep=3\r\n' > "$work/project/.zandrel.ini"
: > "$work/words.lst"
messy='unit Messy;
interface
procedure Show(X:Integer);
implementation
procedure Show(X:Integer);
var I:Integer;
begin
for I:=1 to X do
begin
if I mod 2=0 then writeln(I) else WRITELN(-I);
end;
end;
end.'
printf '%s\n' "$messy" > "$work/project/whole.pas"
printf '%s\n' "$messy" > "$work/project/range.pas"
refused_line=2
printf 'begin\nx := a( .b);\nend;\n' > "$work/project/refused.pas"
cp "$work/project/refused.pas" "$work/refused.before"
# The refusal part runs only while zandrel-fmt refuses that line.
refusal=0
"$fmt" -q --dictionary "$work/words.lst" --check "$work/project/refused.pas" >/dev/null 2>&1 || [ $? -ne 2 ] || refusal=1
[ "$refusal" = 1 ] || echo "the refused line formats correctly now: the refusal part is skipped"

expected_whole=$(printf '%s\n' "$messy" | "$fmt" -q --dictionary "$work/words.lst" --stdin-filepath "$work/project/whole.pas")
expected_range=$(printf '%s\n' "$messy" | "$fmt" -q --dictionary "$work/words.lst" --lines 2:3 --stdin-filepath "$work/project/range.pas")

HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_DATA_HOME="$work/home" XDG_STATE_HOME="$work/home" \
XDG_CACHE_HOME="$work/home" ZANDREL_FMT="$fmt" WORK="$work" REFUSAL=$refusal REFUSED_LINE=$refused_line \
  timeout 60 nvim --headless --clean -n -i NONE -c "luafile $here/neovim_lsp.lua" </dev/null

status=0
if [ "$(cat "$work/project/whole.pas")" != "$expected_whole" ]; then
  echo "whole document: Neovim wrote"; cat "$work/project/whole.pas"; echo "zandrel-fmt gives"; echo "$expected_whole"
  status=1
fi
if [ "$(cat "$work/project/range.pas")" != "$expected_range" ]; then
  echo "range: Neovim wrote"; cat "$work/project/range.pas"; echo "zandrel-fmt --lines 2:3 gives"; echo "$expected_range"
  status=1
fi
if ! cmp -s "$work/project/refused.pas" "$work/refused.before"; then
  echo "the refused file was changed"; status=1
fi
[ "$status" = 0 ] && echo "neovim: whole document, range and refusal as zandrel-fmt gives them"
exit $status
