#!/usr/bin/env bash
# Prints the first python3 that imports the module given (PIL, numpy): a
# python3 of one's own first on the path may lack Debian's packages.
set -euo pipefail
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" > /dev/null && "$candidate" -c "import $1" 2> /dev/null; then
        echo "$candidate"
        exit 0
    fi
done
echo "python3 with the module $1 is needed" >&2
exit 1
