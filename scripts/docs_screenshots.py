#!/usr/bin/env python3
"""Takes the four screenshots of the README (docs/*.png) from the real game, headless.

Each shot starts from a save prepared for it (a returning player with the money, levels or site
progress the moment needs), plays a recorded input (written here, for a 540 x 960 screen), and
keeps the screenshot taken at the chosen second. Everything is deterministic (fixed frames,
--seed), so running it again after a look change gives the same moments.

    python3 scripts/docs_screenshots.py [--game build/apps/sinkhole] [--out docs]

The saves are written with Python's sqlite3 into the save file's one table (key, value): a
developer tool leaning on the save's layout, not something the game offers.
"""
import argparse
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

FRAME = 1.0 / 60.0
EVERY = 0.25  # seconds between screenshots


def replay(steps, path, width=540, height=960):
    """Writes a --replay file. Steps: ("wait", s), ("tap", x, y), ("key", name), ("drag", s, x1, y1, x2, y2)
    (press at x1, y1, move to x2, y2 over s seconds, let go); positions in pixels from the bottom left."""
    lines = [f"sinkhole-input 1 {width}x{height}"]
    state = {"frame": 1, "x": width / 2, "y": height / 2}

    def frame(flags, x, y, down="-", held="-"):
        lines.append(f"{state['frame']} 0.016666666666666666 {flags} {x:g} {y:g} {down} {held}")
        state["frame"] += 1
        state["x"], state["y"] = x, y

    for step in steps:
        kind = step[0]
        if kind == "wait":
            for _ in range(round(step[1] / FRAME)):
                frame("----", state["x"], state["y"])
        elif kind == "tap":
            frame("DH--", step[1], step[2])
            frame("--U-", step[1], step[2])
        elif kind == "key":
            frame("----", state["x"], state["y"], step[1], step[1])
        elif kind == "drag":
            seconds, x1, y1, x2, y2 = step[1:]
            n = max(1, round(seconds / FRAME))
            frame("DH--", x1, y1)
            for i in range(1, n + 1):
                frame("-H--", x1 + (x2 - x1) * i / n, y1 + (y2 - y1) * i / n)
            frame("--U-", x2, y2)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def prepared_save(game, path, values):
    """A save the game has created, with `values` written into it (a returning player)."""
    subprocess.run([game, "--headless", "--frames", "2", "--save", path, "--reset-save"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with sqlite3.connect(path) as db:
        for key, value in dict({"gameopened": 1, "levelIndex": 1}, **values).items():
            db.execute("insert or replace into sinkhole_kv (key, value) values (?, ?)", (key, int(value)))


# The loading screen (its bar and fade, with time to spare), then PLAY on the start screen: control
# from there on.
START = [("wait", 6.6), ("tap", 270, 200), ("wait", 0.8)]


def steer(seconds, dx, dy):
    """A drag of (dx, dy) pixels from low on the screen, so the joystick it shows stays clear of
    the character."""
    return ("drag", seconds, 270, 180, 270 + dx, 180 + dy)


SHOTS = {
    # A hole run with the hole grown a few sizes: cars and street things go, the towers are still
    # too big (their locked look). G sends play up; PLAY on the hole's upgrade panel starts the run.
    "hole-run": ({"holeLevel": 3, "holeSpeedLevel": 2, "money": 480},
                 START + [("key", "G"), ("wait", 3), ("tap", 270, 85), ("wait", 0.6),
                          steer(3.0, 100, 0), steer(2.0, 0, -60)],
                 14.2),
    # Gathering: through the items lying in front of the start, then away to the right with the
    # column trailing.
    "gathering": ({"money": 40},
                  START + [steer(1.2, 0, -100), steer(0.8, -80, 0), steer(1.6, 120, 10)],
                  11.0),
    # Building: the cabin needs its last log; the column goes to its pad and the cabin rises.
    "building": ({"money": 60, "cabin_wood": 1},
                 START + [steer(1.2, 0, -100), steer(2.45, -29, 96), ("wait", 6)],
                 13.5),
    # The character's upgrade panel, opened by standing in the purple area.
    "upgrades": ({"money": 230},
                 START + [steer(2.5, 99, -16), ("wait", 4)],
                 13.5),
}


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(here, "build", "apps", "sinkhole"))
    parser.add_argument("--out", default=os.path.join(here, "docs"))
    parser.add_argument("--only", help="one shot by name")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, (values, steps, at) in SHOTS.items():
            if args.only and name != args.only:
                continue
            save, rec, shots = (os.path.join(work, name + suffix) for suffix in (".db", ".rec", "-shots"))
            prepared_save(args.game, save, values)
            replay(steps, rec)
            subprocess.run([args.game, "--headless", "--replay", rec, "--save", save, "--seed", "3",
                            "--screenshot-dir", shots, "--screenshot-every", str(EVERY), "--seconds", str(at + 0.1)],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            taken = sorted(os.listdir(shots))
            index = round(at / EVERY) - 1
            if index >= len(taken):
                sys.exit(f"{name}: only {len(taken)} screenshots, wanted number {index + 1}")
            shutil.copy(os.path.join(shots, taken[index]), os.path.join(args.out, name + ".png"))
            print(f"{name}: {taken[index]} at {at} s -> {os.path.join(args.out, name + '.png')}")


if __name__ == "__main__":
    main()
