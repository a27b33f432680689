"""Deep asset names through the whole program: build/orvorun loads an image and a model whose
names (the image's, and the model's MTL library) go hundreds or thousands of directories down, or
round a link to their own directory, beside the same loads of a top-level name. Prints the wall
seconds of each run (medians of interleaved runs) and the extra over the top-level one.

    python3 bench/deep_paths_run.py [path/to/orvorun] [rounds]
"""
import os, statistics, sys, tempfile, shutil

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import perf_common as pc

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ORVORUN = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "orvorun")
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
# A script line holds 999 bytes: an image name reaches 490 levels of "a\".
IMAGE_DEPTH = 490


def obj_naming(mtl):
    return f"mtllib {mtl}\nv 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n"


def game(load, obj=None, loop=False):
    d = tempfile.mkdtemp()
    if loop:
        os.symlink(".", os.path.join(d, "loop"))
    if obj:
        with open(os.path.join(d, "m.obj"), "w") as f:
            f.write(obj)
    with open(os.path.join(d, "Debug.dbg"), "w") as f:
        f.write("2\n")
    with open(os.path.join(d, "file.f"), "w") as f:
        f.write("game.txt\n")
    script = f"Window{{\r\nSize(320 ,240 );\r\n}}Window\r\n:2: = {load};\r\nOrvoStart{{\r\nOrvoCLOSE\r\n"
    with open(os.path.join(d, "game.txt"), "wb") as f:
        f.write(script.encode())
    return d


CASES = [
    ("image, top-level missing", lambda: game("Loadgraph(x.png )")),
    (f"image, a\\ x {IMAGE_DEPTH} missing", lambda: game("Loadgraph(" + "a\\" * IMAGE_DEPTH + "x.png )")),
    ("image, loop\\ x 195 missing", lambda: game("Loadgraph(" + "loop\\" * 195 + "x.png )", loop=True)),
    ("model, top-level missing MTL", lambda: game("Loadmodel3D(m.obj )", obj_naming("x.mtl"))),
    ("model, MTL a/ x 1000 missing", lambda: game("Loadmodel3D(m.obj )", obj_naming("a/" * 1000 + "x.mtl"))),
    ("model, MTL a/ x 2500 missing", lambda: game("Loadmodel3D(m.obj )", obj_naming("a/" * 2500 + "x.mtl"))),
    ("model, MTL loop/ x 1000", lambda: game("Loadmodel3D(m.obj )", obj_naming("loop/" * 1000 + "x.mtl"), True)),
]


def main():
    walls = {name: [] for name, _ in CASES}
    for _ in range(ROUNDS):
        for name, make in CASES:
            d = make()
            try:
                r = pc.run([ORVORUN], cwd=d, env=pc.HEADLESS, timeout=600)
                walls[name].append(r["wall"])
            finally:
                shutil.rmtree(d, ignore_errors=True)
    base = {"image": statistics.median(walls[CASES[0][0]]), "model": statistics.median(walls[CASES[3][0]])}
    for name, _ in CASES:
        m = statistics.median(walls[name])
        print(f"{name:32s} {m:7.2f} s   {m - base[name.split(',')[0]]:+6.2f} s over the top-level load")


if __name__ == "__main__":
    main()
