# The Windows builds the end-to-end suites run, set from the environment
# that scripts/test gives them, or to the tree's own builds:
#   ZUV_PROGRAMS  install.exe and uninstaller.exe as they ship (i686, small)
#   ZUV_TOOLS     the GUI driver, the test fixtures and helpers (i686, test build)
#   ZUV_E2E_ROOT  where the Wine prefix and the suites' outputs live
#   ZUV_PROBES    install.exe and uninstaller.exe as they ship, with throw probes
#   ZUV_TIME_FACTOR  how many times longer than here every wait may take
#                 (an emulated machine runs programs several times slower)
ZUV_PROGRAMS=${ZUV_PROGRAMS:-$ZUV_ROOT/build/win32}
ZUV_TOOLS=${ZUV_TOOLS:-$ZUV_ROOT/build/win32-tests}
ZUV_E2E_ROOT=${ZUV_E2E_ROOT:-$ZUV_TOOLS}
ZUV_PROBES=${ZUV_PROBES:-$ZUV_ROOT/build/win32-probes}
ZUV_TIME_FACTOR=${ZUV_TIME_FACTOR:-1}
