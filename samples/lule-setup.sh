#!/bin/sh
# Stands in for the Lule Sami setup program of the launcher's sample: says
# where it runs and what it was given.
echo "Lule Sami setup, run in $(pwd) with $# argument(s):"
for argument; do echo "  [$argument]"; done
