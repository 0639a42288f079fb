#!/usr/bin/env bash
# Installs what is missing, builds, prepares the start directory and starts brookfell in it.
# The start directory is $TALLYMOOR_HOME, or ~/tallymoor when that is not set.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
"$source_dir/scripts/install-deps.sh"
"$source_dir/scripts/build.sh"
start_dir="${TALLYMOOR_HOME:-$HOME/tallymoor}"
"$source_dir/scripts/install-shipped-files.sh" "$source_dir/build/share" "$start_dir"
cd "$start_dir"
exec "$source_dir/build/bin/brookfell"
