#!/usr/bin/env python3
"""Peak memory of orvorun itself while its model reader chews on a memory bomb (not a test).

The bomb is Debian's Collada cube (assimp-testmodels) with its first index list made "0 1 x",
on which Assimp grows by gigabytes. A header loads it, then the run ends. Printed: orvorun's own
peak resident set (VmHWM), the largest resident set seen of any of its children (the reader),
the wall time and the exit code. The goal: orvorun's own peak stays under 300 MB.

    python3 bench/model_reader_bomb.py build/orvorun [seconds]
"""
import os, re, subprocess, sys, tempfile, time

CUBE = "/usr/share/assimp/models/Collada/cube_UTF8BOM.dae"


def kb(pid, field):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith(field + ":"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def children(pid):
    try:
        return [int(c) for c in open(f"/proc/{pid}/task/{pid}/children").read().split()]
    except OSError:
        return []


def main():
    orvorun = os.path.abspath(sys.argv[1])
    limit = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    with tempfile.TemporaryDirectory() as d:
        bomb = re.sub(rb"<p>[^<]*</p>", b"<p>0 1 x</p>", open(CUBE, "rb").read(), count=1)
        open(f"{d}/bomb.dae", "wb").write(bomb)
        open(f"{d}/Debug.dbg", "w").write("2\n")
        open(f"{d}/file.f", "w").write("game.txt\n")
        open(f"{d}/game.txt", "wb").write(b"Window{\r\nSize(320 ,240 );\r\n}Window\r\n"
                                          b":2: = Loadmodel3D(bomb.dae );\r\nOrvoStart{\r\nOrvoCLOSE\r\n")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
        t0 = time.perf_counter()
        p = subprocess.Popen([orvorun], cwd=d, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        own = reader = 0
        while p.poll() is None and time.perf_counter() - t0 < limit:
            own = max(own, kb(p.pid, "VmHWM"))
            for c in children(p.pid):
                reader = max(reader, kb(c, "VmRSS"))
            time.sleep(0.01)
        killed = p.poll() is None
        if killed:
            p.kill()
        err = p.communicate()[1].decode("utf-8", "replace").strip()
        wall = time.perf_counter() - t0
    print(f"orvorun's own peak RSS {own // 1024} MB, reader's largest RSS seen {reader // 1024} MB, "
          f"{wall:.1f} s, exit {'killed after %.0f s' % limit if killed else p.returncode}")
    if err:
        print(err)


if __name__ == "__main__":
    main()
