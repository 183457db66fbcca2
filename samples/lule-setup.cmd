@echo off
rem Stands in for the Lule Sami setup program of the launcher's Windows
rem sample: says where it runs and what it was given.
echo Lule Sami setup, run in %CD% with: %*
pause
