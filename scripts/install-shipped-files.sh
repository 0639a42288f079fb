#!/usr/bin/env bash
# install-shipped-files.sh SHARE_DIR START_DIR
# Puts the shipped files into a start directory. The language file and the help texts are
# the program's own: a differing copy is replaced by the shipped one and kept beside it as
# NAME.DATE.bak. Report templates may have been edited by the user: they are only added
# when missing, never overwritten.
set -euo pipefail
share_dir="$1"
start_dir="$2"
mkdir -p "$start_dir"
stamp="$(date +%Y%m%d-%H%M%S)"
for shipped in "$share_dir"/*; do
  [ -f "$shipped" ] || continue
  name="$(basename "$shipped")"
  target="$start_dir/$name"
  if [ ! -e "$target" ]; then
    cp "$shipped" "$target.new" && mv "$target.new" "$target"
    continue
  fi
  case "$name" in
    *.lan | help*.rtf)
      if ! cmp -s "$shipped" "$target"; then
        cp -p "$target" "$target.$stamp.bak"
        cp "$shipped" "$target.new" && mv "$target.new" "$target"
        echo "Updated $name (the previous one is kept as $name.$stamp.bak)"
      fi
      ;;
  esac
done
