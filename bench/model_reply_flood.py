#!/usr/bin/env python3
"""Cost to orvorun itself of replies from a model reader that lies big (not a test).

The fault reader, put beside orvorun as its model reader, answers a load with a reply that holds
together but is far larger than any game's model: flood_meshes (200,000 one-triangle meshes) or
flood_materials (100,000 materials and 100,000 embedded textures), and limit_meshes (as many
meshes, materials and textures as the game takes). The game loads the model and draws it in its
first frame. Printed per reply: wall time and peak resident set of the run (GNU time), and what
orvorun said. The goal: each flood costs under 5 s and 400 MB.

    python3 bench/model_reply_flood.py build/orvorun build/tests/orvo_fault_model_reader
"""
import os, shutil, subprocess, sys, tempfile

REPLIES = ["flood_meshes", "flood_materials", "limit_meshes"]


def run(orvorun, reader, model):
    with tempfile.TemporaryDirectory() as d:
        shutil.copy(orvorun, f"{d}/orvorun")
        shutil.copy(reader, f"{d}/orvorun-model-reader")
        open(f"{d}/{model}.obj", "w").write("v 0 0 0\n")
        open(f"{d}/Debug.dbg", "w").write("2\n")
        open(f"{d}/file.f", "w").write("game.txt\n")
        open(f"{d}/game.txt", "wb").write(b"Window{\r\nSize(320 ,240 );\r\n}Window\r\n:2: = Loadmodel3D(" +
                                          model.encode() + b".obj );\r\nOrvoStart{\r\n$25(:2: );\r\nOrvoCLOSE\r\n")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
        p = subprocess.run(["/usr/bin/time", "-f", "%e s, %M KB peak", "./orvorun"], cwd=d, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        lines = p.stderr.decode("utf-8", "replace").strip().splitlines()
        print(f"{model}: {lines[-1] if lines else '?'}, exit {p.returncode}")
        for line in lines[:-1]:
            print("   ", line)


def main():
    for model in REPLIES:
        run(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), model)


if __name__ == "__main__":
    main()
