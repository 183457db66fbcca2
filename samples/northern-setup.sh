#!/bin/sh
# Stands in for the Northern Sami setup program of the launcher's sample.
echo "Northern Sami setup, run in $(pwd) with $# argument(s):"
for argument; do echo "  [$argument]"; done
