#!/usr/bin/env python3
"""Text drawing throughput of orvorun against LÖVE 11.4, the same frame in both, headless on Mesa.

Usage: text_love.py CHECKOUT [FRAMES] [RUNS]

Measures: frames per second of a frame that draws 2,000 lines of text, each 30 characters of mixed
ASCII and Japanese, each formatted with a value (the frame number) and drawn in its own colour with
IPA Gothic at 16 pixels. orvorun runs a script of 2,000 "$5(" lines with a font from "Loadfont(",
under a frame counter that closes; LÖVE runs a main.lua whose love.draw prints the same texts with
string.format in a font made from the same TTF file at the same size (default love.run, vsync
off). Both use SDL2's offscreen driver with OpenGL on Mesa (llvmpipe), 640x480; run through
in_window.py, both draw in a real window on an Xvfb display instead.
Each side runs 1 frame and FRAMES frames, RUNS rounds interleaved;
seconds per frame = (median(FRAMES) - median(1)) / (FRAMES - 1), from wall time and from CPU time
(user + system of all threads, which includes Mesa's rasteriser threads).

Before timing, one run of each saves its last frame (orvorun: "$49(", LÖVE: captureScreenshot)
into the output folder given by ORVO_PERF_SHOTS (default: a temporary folder, printed), and the
script stops unless both pictures have about the same share of lit pixels.

The last line printed is the ratios orvo/love of seconds per frame (above 1: orvorun is slower).
"""
import os, random, shutil, sys

sys.dont_write_bytecode = True  # leave no cache beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import perf_common as pc

COUNT = 2000
WIDTH, HEIGHT = 640, 480
FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
JAPANESE = "日本語の文字を描く速さを測るためのテキストです。ひらがなカタカナ漢字"


def items():
    """(x, y, r, g, b, text): text is 26 characters before " %.0f" and a 3-digit value."""
    rnd = random.Random(1)
    out = []
    for i in range(COUNT):
        start = rnd.randrange(len(JAPANESE) - 15)
        text = "Line%02d" % (i % 100) + JAPANESE[start:start + 15] + "Score"
        out.append((rnd.randrange(-40, WIDTH - 200), rnd.randrange(HEIGHT - 16),
                    rnd.randrange(30, 101) / 100, rnd.randrange(30, 101) / 100,
                    rnd.randrange(30, 101) / 100, text))
    return out


def orvo_lines(frames, shot):
    head = ["Window{", "Size(%d ,%d );" % (WIDTH, HEIGHT), "}Window", "double :1: = 0",
            "double :2: = 0", "double :3: = 100", ":2: = Loadfont(IPAGothic ,16 ,0 ,2 );"]
    body = ["$5(%d ,%d ,getcolor(%g ,%g ,%g ) ,:2: ,%s--%%.0f ,:3: ,0 ,0 ,0 );" % it
            for it in items()]
    tail = [":3: += 1", "if(:3: >= %d ){" % (100 + frames)] \
        + (["$49(shot.bmp )"] if shot else []) + ["OrvoCLOSE", "}#"]
    return head + ["OrvoStart{"] + body + tail


LOVE_MAIN = r'''
local FRAMES, SHOT = %(frames)d, %(shot)s
local data = require("data")
local frame = 0
function love.load()
  love.graphics.setFont(love.graphics.newFont("ipag.ttf", 16))
end
local function saveShot(d)
  local f = io.open(SHOT, "wb"); f:write(d:encode("tga"):getString()); f:close()
  print("saved")
end
function love.draw()
  local value = 100 + frame
  frame = frame + 1
  for i = 1, #data, 6 do
    love.graphics.setColor(data[i + 2], data[i + 3], data[i + 4], 1)
    love.graphics.print(string.format("%%s %%.0f", data[i + 5], value), data[i], data[i + 1])
  end
  if frame >= FRAMES then
    if SHOT then love.graphics.captureScreenshot(saveShot) end
    love.event.quit()
  end
end
'''


def love_files():
    rows = []
    for x, y, r, g, b, text in items():
        rows.append('%d,%d,%g,%g,%g,"%s"' % (x, y, r, g, b, text))
    with open(FONT, "rb") as f:
        font = f.read()
    return {"data.lua": ("return {" + ",".join(rows) + "}\n").encode("utf-8"), "ipag.ttf": font}


def games(frames, root, shot=None):
    o = pc.orvo_game(os.path.join(root, "orvo-text-%d" % frames), orvo_lines(frames, shot is not None))
    shot_lua = '"%s"' % shot if shot else "nil"
    l = pc.love_game(os.path.join(root, "love-text-%d" % frames),
                     LOVE_MAIN % dict(frames=frames, shot=shot_lua), WIDTH, HEIGHT, love_files())
    return o, l


def check_pictures(orvo, love, root, shots):
    """Both programs draw the same 2-frame scene and save its last frame: the pictures must be far
    from black and about as bright as each other (glyph shapes of two rasterisers differ by a
    pixel here and there, so a pixel-by-pixel match is not asked for)."""
    love_shot = os.path.join(shots, "love-text.tga")
    o_dir, l_dir = games(2, root, shot=love_shot)
    r = pc.run([orvo], cwd=o_dir, env=pc.HEADLESS)
    if r["rc"] != 0:
        sys.exit("orvorun exited with %d" % r["rc"])
    orvo_shot = os.path.join(shots, "orvo-text.bmp")
    shutil.copy(os.path.join(o_dir, "shot.bmp"), orvo_shot)
    r = pc.run([love, l_dir], env=pc.HEADLESS)
    if r["rc"] != 0 or not os.path.exists(love_shot):
        sys.exit("love exited with %d and saved no picture" % r["rc"])
    o_rows, l_rows = pc.bmp_pixels(orvo_shot)[2], pc.tga_pixels(love_shot)[2]
    level_o, level_l = pc.mean_level(o_rows), pc.mean_level(l_rows)
    print("text: last frame mean level orvo %.1f, love %.1f, mean difference %.1f (of 255; "
          "pictures in %s)" % (level_o, level_l, pc.mean_difference(o_rows, l_rows), shots))
    if min(level_o, level_l) < 20 or abs(level_o - level_l) > 0.25 * max(level_o, level_l):
        sys.exit("the two frames differ too much: not the same drawing")


def main():
    checkout = sys.argv[1] if len(sys.argv) > 1 else "."
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    orvo = pc.need(os.path.join(checkout, "build", "orvorun"), "orvorun build")
    love = pc.need("love", "LÖVE 11.4")
    pc.need(FONT, "IPA Gothic")
    root = pc.temp_dir("text")
    shots = os.environ.get("ORVO_PERF_SHOTS") or os.path.join(root, "shots")
    os.makedirs(shots, exist_ok=True)
    check_pictures(orvo, love, root, shots)
    o1, l1 = games(1, root)
    oN, lN = games(frames, root)
    res = pc.interleave({"orvo1": ([orvo], o1), "orvoN": ([orvo], oN),
                         "love1": ([love, l1], None), "loveN": ([love, lN], None)}, runs)
    ratios = []
    for field in ("wall", "cpu"):
        per = {s: (pc.med(res[s + "N"], field) - pc.med(res[s + "1"], field)) / (frames - 1)
               for s in ("orvo", "love")}
        print("text, %s: orvo %.2f ms/frame (%.1f fps), love %.2f ms/frame (%.1f fps); "
              "1-frame runs %s s / %s s" % (
                  field, per["orvo"] * 1000, 1 / per["orvo"], per["love"] * 1000, 1 / per["love"],
                  pc.spread(res["orvo1"], field), pc.spread(res["love1"], field)))
        ratios.append("text %s orvo/love %.2f" % (field, per["orvo"] / per["love"]))
    print("; ".join(ratios))


if __name__ == "__main__":
    main()
