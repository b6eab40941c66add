#!/usr/bin/env python3
"""Writes data/hole_world.json: the models and the three tier lists of the hole platform.

The game reads only the JSON; this script is the designer's tool that lays the town out, so a
change of plan is a change here and a re-run (the output is committed). Deterministic.

The town, seen from the hole camera (which looks along -z, so +z is the bottom of the screen):
  z -15..-11  the skyline: towers of glass blocks
  z -11..-7   houses of blocks with roofs, north of the main street
  z  -7..-3   the main street (the hole starts on it at x 0, z -5), its kerbs lined with
              small things and lamps
  z  -3.. 3   shops and kiosks, trees between them
  z   3..15   the park on the left, the car park on the right, each walled with blocks; the
              cross street between them holds the reserve (shown only when the town runs out)
"""
import json
import math
import os
import random

random.seed(7)

PALETTE = {
    "cream": "#f3e9d2", "salmon": "#f4a48e", "sky": "#9fd3e6", "roof": "#e4574b", "glass": "#46648c",
    "trunk": "#8b5a3c", "leaf": "#4fae4f", "leaf2": "#86cf5a", "metal": "#a2aab4", "dark": "#3d424c",
    "yellow": "#ffcf40", "orange": "#ff8b3d", "white": "#ffffff", "blue": "#3c7fd8", "red": "#e94b4b",
    "brick": "#c8674a", "wood": "#c99555",
}


def part(shape, pos, size, colour, rot=None):
    p = {"shape": shape, "position": [round(v, 3) for v in pos], "size": [round(v, 3) for v in size],
         "color": PALETTE[colour]}
    if rot:
        p["rotation"] = rot
    return p


def model(parts, collider, center=None):
    c = {"size": [round(v, 3) for v in collider]}
    if center is not None:
        c["center"] = [round(v, 3) for v in center]
    return {"parts": parts, "collider": c}


MODELS = {
    # --- tier 0: small things -------------------------------------------------------------
    "cone": model([part("cone", (0, 0.38, 0), (0.5, 0.7, 0.5), "orange"),
                   part("box", (0, 0.03, 0), (0.6, 0.06, 0.6), "dark")], (0.55, 0.72, 0.55)),
    "bin": model([part("cylinder", (0, 0.4, 0), (0.5, 0.8, 0.5), "metal"),
                  part("cylinder", (0, 0.83, 0), (0.54, 0.07, 0.54), "dark")], (0.5, 0.86, 0.5)),
    "hydrant": model([part("cylinder", (0, 0.3, 0), (0.3, 0.6, 0.3), "red"),
                      part("sphere", (0, 0.62, 0), (0.32, 0.32, 0.32), "red")], (0.34, 0.76, 0.34)),
    "bench": model([part("box", (0, 0.45, 0), (1.3, 0.1, 0.45), "wood"),
                    part("box", (0, 0.75, -0.2), (1.3, 0.35, 0.08), "wood"),
                    part("box", (-0.55, 0.22, 0), (0.08, 0.45, 0.4), "dark"),
                    part("box", (0.55, 0.22, 0), (0.08, 0.45, 0.4), "dark")], (1.3, 0.92, 0.5)),
    "crate": model([part("box", (0, 0.35, 0), (0.7, 0.7, 0.7), "wood"),
                    part("box", (0, 0.35, 0), (0.74, 0.12, 0.74), "trunk")], (0.72, 0.7, 0.72)),
    "barrel": model([part("cylinder", (0, 0.42, 0), (0.6, 0.84, 0.6), "blue"),
                     part("cylinder", (0, 0.42, 0), (0.62, 0.08, 0.62), "dark")], (0.6, 0.84, 0.6)),
    "mailbox": model([part("box", (0, 0.45, 0), (0.45, 0.9, 0.4), "blue"),
                      part("box", (0, 0.93, 0), (0.5, 0.06, 0.45), "dark")], (0.48, 0.96, 0.44)),
    "bollard": model([part("cylinder", (0, 0.35, 0), (0.22, 0.7, 0.22), "dark"),
                      part("sphere", (0, 0.72, 0), (0.24, 0.24, 0.24), "yellow")], (0.25, 0.82, 0.25)),
    "bush": model([part("sphere", (0, 0.38, 0), (0.95, 0.75, 0.95), "leaf2")], (0.85, 0.75, 0.85)),
    "flowers": model([part("box", (0, 0.17, 0), (0.8, 0.34, 0.5), "wood"),
                      part("sphere", (-0.22, 0.42, 0), (0.26, 0.26, 0.26), "red"),
                      part("sphere", (0.0, 0.45, 0.05), (0.26, 0.26, 0.26), "yellow"),
                      part("sphere", (0.22, 0.42, -0.03), (0.26, 0.26, 0.26), "red")], (0.8, 0.55, 0.5)),
    "tyre": model([part("cylinder", (0, 0.15, 0), (0.7, 0.3, 0.7), "dark")], (0.7, 0.3, 0.7)),
    "parcel": model([part("box", (0, 0.2, 0), (0.6, 0.4, 0.5), "cream"),
                     part("box", (0, 0.2, 0), (0.62, 0.42, 0.1), "wood")], (0.62, 0.42, 0.5)),
    # --- tier 1: medium things ------------------------------------------------------------
    "lamp": model([part("cylinder", (0, 1.6, 0), (0.16, 3.2, 0.16), "dark"),
                   part("box", (0.28, 3.2, 0), (0.7, 0.1, 0.12), "dark"),
                   part("sphere", (0.55, 3.08, 0), (0.32, 0.3, 0.32), "yellow")], (0.4, 3.35, 0.4)),
    "tree": model([part("cylinder", (0, 0.6, 0), (0.3, 1.2, 0.3), "trunk"),
                   part("sphere", (0, 1.75, 0), (1.5, 1.4, 1.5), "leaf"),
                   part("sphere", (0.15, 2.45, 0.1), (1.0, 0.9, 1.0), "leaf2")], (1.3, 2.9, 1.3)),
    "pine": model([part("cylinder", (0, 0.5, 0), (0.3, 1.0, 0.3), "trunk"),
                   part("cone", (0, 1.8, 0), (1.5, 1.9, 1.5), "leaf"),
                   part("cone", (0, 2.75, 0), (1.05, 1.4, 1.05), "leaf2")], (1.3, 3.4, 1.3)),
    "kiosk": model([part("box", (0, 0.9, 0), (1.7, 1.8, 1.5), "cream"),
                    part("box", (0, 1.92, 0), (2.0, 0.25, 1.8), "roof"),
                    part("box", (0, 1.1, 0.76), (1.3, 0.6, 0.04), "glass")], (1.8, 2.05, 1.6)),
    "booth": model([part("box", (0, 1.05, 0), (0.9, 2.1, 0.9), "red"),
                    part("box", (0, 1.2, 0.46), (0.6, 1.1, 0.04), "glass")], (0.9, 2.1, 0.9)),
    "busstop": model([part("box", (0, 1.1, -0.35), (2.2, 1.6, 0.06), "glass"),
                      part("box", (0, 2.2, 0), (2.4, 0.12, 1.0), "blue"),
                      part("box", (-1.05, 1.1, 0), (0.1, 2.2, 0.1), "metal"),
                      part("box", (1.05, 1.1, 0), (0.1, 2.2, 0.1), "metal"),
                      part("box", (0, 0.45, -0.15), (1.8, 0.08, 0.35), "wood")], (2.4, 2.26, 1.0)),
}
for name, colour in (("car_red", "red"), ("car_yellow", "yellow"), ("car_blue", "blue"), ("car_white", "white")):
    MODELS[name] = model([
        part("roundedBox", (0, 0.5, 0), (1.4, 0.55, 2.6), colour),
        part("roundedBox", (0, 0.98, -0.1), (1.2, 0.45, 1.4), "glass"),
        part("cylinder", (-0.66, 0.28, 0.8), (0.55, 0.24, 0.55), "dark", [0, 0, 90]),
        part("cylinder", (0.66, 0.28, 0.8), (0.55, 0.24, 0.55), "dark", [0, 0, 90]),
        part("cylinder", (-0.66, 0.28, -0.8), (0.55, 0.24, 0.55), "dark", [0, 0, 90]),
        part("cylinder", (0.66, 0.28, -0.8), (0.55, 0.24, 0.55), "dark", [0, 0, 90]),
    ], (1.45, 1.2, 2.6))
# --- tier 2: blocks that large things are built of ------------------------------------------
for wall in ("cream", "salmon", "sky"):
    MODELS["house_block_" + wall] = model([
        part("box", (0, 0.6, 0), (1.5, 1.2, 1.5), wall),
        part("box", (0, 0.65, 0.76), (0.6, 0.5, 0.04), "glass"),
        part("box", (0.76, 0.65, 0), (0.04, 0.5, 0.6), "glass"),
    ], (1.5, 1.2, 1.5))
    MODELS["tower_block_" + wall] = model([
        part("box", (0, 0.65, 0), (2.0, 1.3, 2.0), wall),
        part("box", (0, 0.72, 0), (2.04, 0.5, 2.04), "glass"),
    ], (2.0, 1.3, 2.0))
    MODELS["shop_block_" + wall] = model([
        part("box", (0, 0.7, 0), (1.6, 1.4, 1.6), wall),
        part("box", (0, 0.6, 0.81), (1.2, 0.8, 0.04), "glass"),
    ], (1.6, 1.4, 1.6))
MODELS["house_roof"] = model([part("box", (0, 0.3, 0), (3.2, 0.6, 3.2), "roof"),
                              part("box", (0, 0.75, 0), (2.0, 0.3, 2.0), "roof")], (3.2, 0.9, 3.2))
MODELS["tower_cap"] = model([part("box", (0, 0.18, 0), (2.2, 0.36, 2.2), "dark"),
                             part("box", (0.5, 0.6, -0.4), (0.3, 0.5, 0.3), "metal")], (2.2, 0.36, 2.2))
MODELS["shop_roof"] = model([part("box", (0, 0.15, 0), (3.4, 0.3, 1.8), "dark"),
                             part("box", (0, 0.45, 0.85), (3.4, 0.3, 0.1), "white")], (3.4, 0.3, 1.8))
MODELS["wall_block"] = model([part("box", (0, 0.3, 0), (1.0, 0.6, 0.5), "brick")], (1.0, 0.6, 0.5))
MODELS["crate_big"] = model([part("box", (0, 0.6, 0), (1.2, 1.2, 1.2), "wood"),
                             part("box", (0, 0.6, 0), (1.24, 0.2, 1.24), "trunk")], (1.2, 1.2, 1.2))
MODELS["container_red"] = model([part("box", (0, 0.55, 0), (2.4, 1.1, 1.1), "red"),
                                 part("box", (0, 0.55, 0), (2.44, 0.12, 1.14), "dark")], (2.4, 1.1, 1.1))
MODELS["container_blue"] = model([part("box", (0, 0.55, 0), (2.4, 1.1, 1.1), "blue"),
                                  part("box", (0, 0.55, 0), (2.44, 0.12, 1.14), "dark")], (2.4, 1.1, 1.1))

# Money and items follow size: what a thing is worth, and how many item slots it scatters.
VALUE = {
    "cone": (1, 1), "bollard": (1, 1), "hydrant": (2, 1), "bin": (2, 1), "mailbox": (2, 1), "crate": (2, 1),
    "barrel": (2, 1), "bush": (2, 1), "tyre": (1, 1), "parcel": (1, 1), "flowers": (2, 1), "bench": (3, 2),
    "lamp": (5, 2), "tree": (6, 2), "pine": (6, 2), "booth": (6, 2), "kiosk": (8, 3), "busstop": (8, 3),
    "car_red": (8, 3), "car_yellow": (8, 3), "car_blue": (8, 3), "car_white": (8, 3),
    "house_block_cream": (10, 3), "house_block_salmon": (10, 3), "house_block_sky": (10, 3),
    "tower_block_cream": (12, 3), "tower_block_salmon": (12, 3), "tower_block_sky": (12, 3),
    "shop_block_cream": (11, 3), "shop_block_salmon": (11, 3), "shop_block_sky": (11, 3),
    "house_roof": (14, 4), "tower_cap": (9, 2), "shop_roof": (9, 2), "wall_block": (6, 2),
    "crate_big": (8, 2), "container_red": (12, 3), "container_blue": (12, 3),
}

tiers = [[], [], []]


def place(tier, name, x, y, z, heading=0.0):
    earn, coins = VALUE[name]
    tiers[tier].append({"model": name, "position": [round(x, 3), round(y, 3), round(z, 3)],
                        "heading": round(heading, 1), "earnMoney": earn, "coinCount": coins})


def jitter(a):
    return random.uniform(-a, a)


HOLE_START = (0.0, -5.0)


def clear_of_start(x, z, r=1.8):
    return math.hypot(x - HOLE_START[0], z - HOLE_START[1]) > r


# --- the skyline: towers of 3..6 glass blocks and a cap, z -13 ------------------------------
for i, x in enumerate(range(-21, 22, 3)):
    floors = 4 + (i * 7) % 4
    wall = ("sky", "cream", "salmon")[i % 3]
    for f in range(floors):
        place(2, "tower_block_" + wall, x, f * 1.3, -13.0)
    place(2, "tower_cap", x, floors * 1.3, -13.0)

# --- houses north of the main street: 2 x 2 blocks, two or three floors, a roof, z -9.2 -----
for i, x in enumerate(range(-20, 21, 4)):
    floors = 2 + (i % 2)
    wall = ("cream", "salmon", "sky")[(i + 1) % 3]
    for f in range(floors):
        for dx in (-0.75, 0.75):
            for dz in (-0.75, 0.75):
                place(2, "house_block_" + wall, x + dx, f * 1.2, -9.2 + dz)
    place(2, "house_roof", x, floors * 1.2, -9.2)

# --- the main street, z -7..-3: kerbs lined with small things, lamps, junk on the road ------
kerb_things = ["cone", "bin", "hydrant", "bollard", "mailbox", "crate", "barrel", "bench", "parcel", "tyre"]
for kerb_z in (-6.6, -3.4):
    x = -21.0
    k = 0
    while x <= 21.0:
        name = kerb_things[(k * 3 + (0 if kerb_z < -5 else 5)) % len(kerb_things)]
        if clear_of_start(x, kerb_z):
            place(0, name, x + jitter(0.1), 0.0, kerb_z + jitter(0.08), 0.0 if name == "bench" else random.uniform(0, 360))
        x += 1.45
        k += 1
for x in range(-18, 19, 6):
    place(1, "lamp", x + 0.7, 0.0, -7.15, 180.0)
    place(1, "lamp", x - 2.3, 0.0, -2.85, 0.0)
junk = ["crate", "parcel", "tyre", "cone", "barrel"]
for i in range(22):
    x = -20.0 + i * 1.9 + jitter(0.4)
    z = -5.0 + jitter(1.0)
    if clear_of_start(x, z, 2.2):
        place(0, junk[i % len(junk)], x, 0.0, z, random.uniform(0, 360))
# parked cars along the street's south kerb
for i, x in enumerate((-15.5, -9.0, 9.5, 15.0)):
    place(1, ("car_white", "car_blue", "car_red", "car_yellow")[i], x, 0.0, -4.1, 90.0)

# --- shops and kiosks, z -2..2 ----------------------------------------------------------------
for i, x in enumerate((-17.5, -11.5, 6.5, 12.5, 18.5)):
    wall = ("salmon", "sky", "cream")[i % 3]
    floors = 2 + i % 2
    for f in range(floors):
        for dx in (-0.8, 0.8):
            place(2, "shop_block_" + wall, x + dx, f * 1.4, 0.6)
    place(2, "shop_roof", x, floors * 1.4, 0.6)
for x in (-21.0, -14.5, -8.5, 9.5, 15.5, 21.0):
    place(1, "tree", x + jitter(0.2), 0.0, 0.4 + jitter(0.3))
place(1, "kiosk", -5.0, 0.0, 0.2, 0.0)
place(1, "booth", -3.2, 0.0, -1.6, 0.0)
place(1, "kiosk", 4.0, 0.0, 0.2, 0.0)
place(1, "busstop", 3.6, 0.0, -2.1, 180.0)
for x in (-6.8, -2.6, 2.4, 5.8):
    place(0, "flowers", x, 0.0, -1.9, 0.0)

# --- the park, x -22..-3, z 3..15: walls of blocks, trees, bushes, benches, flowers ---------
for layer in range(2):
    x = -21.5
    while x <= -3.6:
        if abs(x - (-12.5)) > 1.2:  # the park's gate
            place(2, "wall_block", x, layer * 0.6, 3.6)
        x += 1.0
    z = 4.6
    while z <= 13.6:
        place(2, "wall_block", -22.6, layer * 0.6, z, 90.0)
        z += 1.0
    x = -21.5
    while x <= -3.6:
        place(2, "wall_block", x, layer * 0.6, 14.6)
        x += 1.0
for i in range(14):
    x = -20.5 + (i % 5) * 4.0 + jitter(0.6)
    z = 6.0 + (i // 5) * 3.6 + jitter(0.6)
    place(1, "tree" if i % 3 else "pine", x, 0.0, z)
for i in range(24):
    x = random.uniform(-21.0, -4.5)
    z = random.uniform(4.8, 14.3)
    near_tree = any(math.hypot(x - t["position"][0], z - t["position"][2]) < 1.3
                    for t in tiers[1] if t["model"] in ("tree", "pine"))
    if not near_tree:
        place(0, "bush" if i % 3 else "flowers", x, 0.0, z, random.uniform(0, 360))
for x, z, h in ((-16.5, 5.3, 0.0), (-8.5, 5.3, 0.0), (-12.5, 12.8, 180.0), (-5.2, 9.5, 270.0)):
    place(0, "bench", x, 0.0, z, h)

# --- the car park, x 3..22, z 3..15: walls of blocks, rows of cars, cones, crate stacks -----
for layer in range(2):
    x = 3.6
    while x <= 21.6:
        if abs(x - 12.6) > 1.2:  # the entrance
            place(2, "wall_block", x, layer * 0.6, 3.6)
        x += 1.0
    z = 4.6
    while z <= 13.6:
        place(2, "wall_block", 22.6, layer * 0.6, z, 90.0)
        z += 1.0
    x = 3.6
    while x <= 21.6:
        place(2, "wall_block", x, layer * 0.6, 14.6)
        x += 1.0
cars = ["car_red", "car_yellow", "car_blue", "car_white"]
for row, z in enumerate((6.3, 10.3, 12.9)):
    for col in range(6):
        if random.random() < 0.85:
            place(1, cars[(row * 6 + col) % 4], 5.0 + col * 2.6, 0.0, z + jitter(0.15), random.choice((0.0, 180.0)) + jitter(4))
for i in range(12):
    place(0, "cone", 4.2 + i * 1.55, 0.0, 8.3 + jitter(0.1), 0.0)
# crate pyramids in the car park's corners: 3 x 3, then 2 x 2, then 1
for cx, cz in ((18.2, 5.0), (18.2, 14.6 - 0.25 - 3.4)):
    for layer, n in enumerate((3, 2, 1)):
        for a in range(n):
            for b in range(n):
                off = (3 - n) * 0.6
                place(2, "crate_big", cx + off + a * 1.2, layer * 1.2, cz + off + b * 1.2)

# --- the cross street between park and car park: bollards, then the reserve ---------------
for z in (4.0, 7.0, 10.0, 13.0):
    place(0, "bollard", -2.4, 0.0, z)
    place(0, "bollard", 2.4, 0.0, z)

main_large = len(tiers[2])
assert main_large >= 450, f"only {main_large} large objects in the main set"
# The game counts indices 0..449 as the main set; anything past them is reserve, so the reserve
# must come last and the main set must be exactly 450 long for the layout to mean what it says.
assert main_large == 450, f"the main set has {main_large} large objects; make it exactly 450"
# The reserve: container stacks in the cross street, three high.
for i, z in enumerate((4.0, 6.5, 9.0, 11.5, 14.0)):
    for layer in range(3):
        place(2, ("container_red", "container_blue")[(i + layer) % 2], 0.0, layer * 1.1, z, 90.0)

out = {
    "lockedColor": "#d3d7de",
    "models": MODELS,
    "tiers": tiers,
}
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "hole_world.json")
with open(path, "w") as f:
    f.write("{\n")
    f.write('  "lockedColor": ' + json.dumps(out["lockedColor"]) + ",\n")
    f.write('  "models": {\n')
    names = list(MODELS)
    for i, name in enumerate(names):
        f.write("    " + json.dumps(name) + ": " + json.dumps(MODELS[name]) + ("," if i + 1 < len(names) else "") + "\n")
    f.write("  },\n")
    f.write('  "tiers": [\n')
    for t, entries in enumerate(tiers):
        f.write("    [\n")
        for i, e in enumerate(entries):
            f.write("      " + json.dumps(e) + ("," if i + 1 < len(entries) else "") + "\n")
        f.write("    ]" + ("," if t < 2 else "") + "\n")
    f.write("  ]\n}\n")

pairs = set()
for entries in tiers:
    for e in entries:
        for p in MODELS[e["model"]]["parts"]:
            pairs.add((p["shape"], p["color"]))
print(f"tier 0: {len(tiers[0])}, tier 1: {len(tiers[1])}, tier 2: {main_large} main + {len(tiers[2]) - main_large} reserve; "
      f"{len(pairs)} shape/colour pairs")
