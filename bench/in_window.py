#!/usr/bin/env python3
"""Runs a side-by-side comparison in a real window instead of headless.

Usage: in_window.py SCRIPT [ARGS...]   e.g. in_window.py bench/text_love.py CHECKOUT 30 5
       (the draw2d comparison of the shared bench folder works the same way)

SCRIPT is a comparison built on perf_common (text_love.py, draw2d_love.py, ...): every program it
runs through perf_common's HEADLESS environment (orvorun and the peer alike) then opens a real
window on an Xvfb display of its own through SDL's x11 driver, without vertical sync, instead of
using SDL's offscreen driver. Needs Xvfb.
"""
import os, runpy, sys

sys.dont_write_bytecode = True
if len(sys.argv) < 2:
    sys.exit(__doc__)
script = os.path.abspath(sys.argv[1])
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import perf_common as pc  # the script's own `import perf_common` finds this one

with pc.OwnDisplay() as display:
    print("in a real window: own Xvfb display %s, SDL x11 driver" % display.display)
    pc.HEADLESS = display.env
    sys.argv = [script] + sys.argv[2:]
    sys.path.insert(0, os.path.dirname(script))
    runpy.run_path(script, run_name="__main__")
