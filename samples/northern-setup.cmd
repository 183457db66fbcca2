@echo off
rem Stands in for the Northern Sami setup program of the launcher's Windows
rem sample.
echo Northern Sami setup, run in %CD% with: %*
pause
