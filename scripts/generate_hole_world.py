#!/usr/bin/env python3
"""Writes data/hole_world.json: the models and the three tier lists of the hole platform.

With a level's name (python3 scripts/generate_hole_world.py harbour) it writes that level's
world and scenery instead (data/<level>_world.json, data/<level>_hole_scenery.json): the same
plan of streets in the level's own colours, with more junk on the road, a larger reserve, and
things worth more money (THEMES; each thing scatters one item, as downtown's do). Without one it
writes the first level's, downtown.

The game reads only the JSON; this script is the designer's tool that lays the town out, so a
change of plan is a change here and a re-run (the output is committed). Deterministic.

Everything stands within the hole's reach (x -18.6..18.6, z -10.6..9.6), and no two colliders
overlap (blocks of a building touch, small things keep a gap): an overlap would fling both apart
the moment the hole lets one of them go. The town, seen from the
hole camera (which looks along -z, so +z is the bottom of the screen); tall things stand behind
the street or well in front of it, so the street where the hole starts stays in view:
  z -10..-7.6  the skyline: towers of 2 x 2 glass blocks a floor, with caps
  z -7..-3     the main street (the hole starts on it at x 0, z -5), its kerbs lined with
               small things, lamps and parked cars, junk on the road
  z -3..1.8    low things: the park's lawn on the left, the car park on the right, the plaza
               with kiosks at the cross street; low walls of blocks behind them
  z 2..9.4     two rows of houses of blocks with roofs; the cross street between them holds
               the reserve (shown only when the town runs out)
"""
import json
import math
import os
import random
import sys

from scenery_writer import SceneryWriter

# Each later level: its random seed, its colours (over PALETTE and the scenery's SC), how much
# more its things pay and scatter, the junk on its road, the rows of its reserve and how few
# takeable things left bring the swallowed ones back (refill_below, 60 when not given).
THEMES = {
    "downtown": {"seed": 7, "palette": {}, "scenery": {}, "earn": 1.0, "coins": 1, "junk": 20, "reserve_rows": 3,
                 "reserve_layers": 3},
    "harbour": {
        "seed": 8, "earn": 1.6, "coins": 1, "junk": 30, "reserve_rows": 3, "reserve_layers": 4,
        "palette": {"cream": "#d9e4ea", "salmon": "#c2553f", "sky": "#3f7f8c", "roof": "#2f3e4e", "glass": "#9fd8f0",
                    "tower_cream": "#e9c46a", "tower_salmon": "#e76f51", "tower_sky": "#5fa8b8", "leaf": "#3f9b6a",
                    "leaf2": "#6cc48a", "wood": "#8a5a3b", "brick": "#a44a3f", "yellow": "#ffcf3f"},
        "scenery": {"pavement_out": "#b9c2c9", "grass": "#5cc2e6", "grass_dark": "#4fb3da", "garden": "#c9d1d6",
                    "plaza": "#d8cbb0", "plaza_ring": "#b9a37c", "path": "#a98b64", "asphalt_light": "#7c8794",
                    "wall_cream": "#d9e4ea", "wall_salmon": "#c2553f", "wall_sky": "#3f7f8c", "wall_mint": "#e9c46a",
                    "wall_lilac": "#8ea3b5", "roof_red": "#2f3e4e", "roof_teal": "#7a4a32", "leaf": "#3f9b6a",
                    "hedge": "#5a6b78", "barrier_red": "#ffb400"},
    },
    "suburb": {
        "seed": 9, "earn": 2.2, "coins": 1, "junk": 36, "reserve_rows": 3, "reserve_layers": 5, "refill_below": 90,
        "palette": {"cream": "#fbe3c8", "salmon": "#f6c6d0", "sky": "#cdd9f5", "roof": "#c9583f", "glass": "#7fb6e0",
                    "tower_cream": "#cfe8d5", "tower_salmon": "#ffd6a5", "tower_sky": "#bde0fe", "leaf": "#3fae55",
                    "leaf2": "#9ee06a", "roof_grey": "#5b6c8f", "wood": "#a8743f"},
        "scenery": {"pavement_out": "#cfe3b8", "grass": "#7fd35a", "grass_dark": "#6cc64c", "garden": "#a5e27c",
                    "plaza": "#fff1d6", "asphalt": "#6b7384", "wall_cream": "#fbe3c8", "wall_salmon": "#f6c6d0",
                    "wall_sky": "#cdd9f5", "wall_mint": "#cfe8d5", "wall_lilac": "#e4d1f5", "roof_red": "#c9583f",
                    "roof_teal": "#4f9d69", "hedge": "#4f9f45"},
    },
    "works": {
        "seed": 10, "earn": 2.8, "coins": 1, "junk": 40, "reserve_rows": 3, "reserve_layers": 5, "refill_below": 120,
        "palette": {"cream": "#c9ced6", "salmon": "#d98c4a", "sky": "#7d9bb5", "roof": "#4a4f5a", "glass": "#bfe6ff",
                    "tower_cream": "#b8bec8", "tower_salmon": "#e0a458", "tower_sky": "#8fb3c9", "leaf": "#5f9e4f",
                    "leaf2": "#8cbf5f", "roof_grey": "#3e434d", "wood": "#9c6b3f", "yellow": "#ffd23f"},
        "scenery": {"pavement_out": "#b3b1ad", "grass": "#a3b86c", "grass_dark": "#95aa5f", "garden": "#9ea3a8",
                    "plaza": "#d6d2c8", "asphalt": "#575d68", "asphalt_light": "#6a707b", "wall_cream": "#c9ced6",
                    "wall_salmon": "#d98c4a", "wall_sky": "#7d9bb5", "wall_mint": "#a9b3a0", "wall_lilac": "#9c97a8",
                    "roof_red": "#4a4f5a", "roof_teal": "#b5562f", "hedge": "#6d7a52", "barrier_red": "#ffd23f"},
    },
}
LEVEL = sys.argv[1] if len(sys.argv) > 1 else "downtown"
THEME = THEMES[LEVEL]
random.seed(THEME["seed"])

PALETTE = {
    "cream": "#f3e9d2", "salmon": "#f4a48e", "sky": "#9fd3e6", "roof": "#e4574b", "glass": "#5b86bd", "roof_grey": "#7d8494",
    "tower_cream": "#ffd98a", "tower_salmon": "#f7a58f", "tower_sky": "#8ecfe9",
    "trunk": "#8b5a3c", "leaf": "#4fae4f", "leaf2": "#86cf5a", "metal": "#a2aab4", "dark": "#3d424c",
    "yellow": "#ffcf40", "orange": "#ff8b3d", "white": "#ffffff", "blue": "#3c7fd8", "red": "#e94b4b",
    "brick": "#c8674a", "wood": "#c99555",
}
PALETTE.update(THEME["palette"])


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
    "bin": model([part("cylinder", (0, 0.4, 0), (0.5, 0.8, 0.5), "blue"),
                  part("cylinder", (0, 0.83, 0), (0.54, 0.07, 0.54), "dark")], (0.5, 0.86, 0.5)),
    "hydrant": model([part("cylinder", (0, 0.3, 0), (0.3, 0.6, 0.3), "red"),
                      part("sphere", (0, 0.62, 0), (0.32, 0.32, 0.32), "red")], (0.34, 0.76, 0.34)),
    "bench": model([part("box", (0, 0.45, 0), (1.3, 0.1, 0.45), "wood"),
                    part("box", (0, 0.75, -0.2), (1.3, 0.35, 0.08), "wood"),
                    part("box", (-0.55, 0.22, 0), (0.08, 0.45, 0.4), "dark"),
                    part("box", (0.55, 0.22, 0), (0.08, 0.45, 0.4), "dark")], (1.3, 0.92, 0.5)),
    "crate": model([part("box", (0, 0.35, 0), (0.7, 0.7, 0.7), "wood"),
                    part("box", (0, 0.35, 0), (0.74, 0.12, 0.74), "dark")], (0.72, 0.7, 0.72)),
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
                   part("cone", (0, 2.75, 0), (1.05, 1.4, 1.05), "leaf")], (1.3, 3.4, 1.3)),
    "kiosk": model([part("box", (0, 0.9, 0), (1.7, 1.8, 1.5), "cream"),
                    part("box", (0, 1.92, 0), (2.0, 0.25, 1.8), "roof"),
                    part("box", (0, 1.1, 0.76), (1.3, 0.6, 0.04), "glass")], (1.8, 2.05, 1.6)),
    "booth": model([part("box", (0, 1.05, 0), (0.9, 2.1, 0.9), "roof"),
                    part("box", (0, 1.2, 0.46), (0.6, 1.1, 0.04), "glass")], (0.9, 2.1, 0.9)),
    "busstop": model([part("box", (0, 1.1, -0.35), (2.2, 1.6, 0.06), "glass"),
                      part("box", (0, 2.2, 0), (2.4, 0.12, 1.0), "blue"),
                      part("box", (-1.05, 1.1, 0), (0.1, 2.2, 0.1), "dark"),
                      part("box", (1.05, 1.1, 0), (0.1, 2.2, 0.1), "dark"),
                      part("box", (0, 0.45, -0.15), (1.8, 0.08, 0.35), "wood")], (2.4, 2.26, 1.0)),
}
for name, colour in (("car_red", "red"), ("car_yellow", "yellow"), ("car_blue", "blue")):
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
        part("box", (0, 0.65, 0), (1.6, 1.3, 1.6), "tower_" + wall),
        part("box", (0, 0.72, 0), (1.64, 0.36, 1.64), "glass"),
    ], (1.6, 1.3, 1.6))
    MODELS["shop_block_" + wall] = model([
        part("box", (0, 0.7, 0), (1.6, 1.4, 1.6), wall),
        part("box", (0, 0.6, 0.81), (1.2, 0.8, 0.04), "glass"),
    ], (1.6, 1.4, 1.6))
MODELS["house_roof"] = model([part("box", (0, 0.3, 0), (3.2, 0.6, 3.2), "roof"),
                              part("box", (0, 0.75, 0), (2.0, 0.3, 2.0), "roof")], (3.2, 0.9, 3.2))
MODELS["tower_cap"] = model([part("box", (0, 0.18, 0), (2.2, 0.36, 2.2), "roof_grey"),
                             part("box", (0.5, 0.6, -0.4), (0.3, 0.5, 0.3), "dark")], (2.2, 0.36, 2.2))
MODELS["shop_roof"] = model([part("box", (0, 0.15, 0), (3.4, 0.3, 1.8), "dark"),
                             part("box", (0, 0.45, 0.85), (3.4, 0.3, 0.1), "cream")], (3.4, 0.3, 1.8))
MODELS["wall_block"] = model([part("box", (0, 0.3, 0), (1.0, 0.6, 0.5), "salmon")], (1.0, 0.6, 0.5))
MODELS["crate_big"] = model([part("box", (0, 0.6, 0), (1.2, 1.2, 1.2), "wood"),
                             part("box", (0, 0.6, 0), (1.24, 0.2, 1.24), "dark")], (1.2, 1.2, 1.2))
MODELS["container_red"] = model([part("box", (0, 0.55, 0), (2.4, 1.1, 1.1), "roof"),
                                 part("box", (0, 0.55, 0), (2.44, 0.12, 1.14), "dark")], (2.4, 1.1, 1.1))
MODELS["container_blue"] = model([part("box", (0, 0.55, 0), (2.4, 1.1, 1.1), "blue"),
                                  part("box", (0, 0.55, 0), (2.44, 0.12, 1.14), "dark")], (2.4, 1.1, 1.1))

# Money and items follow size: what a thing is worth, and how many item slots it scatters.
VALUE = {
    "cone": (1, 1), "bollard": (1, 1), "hydrant": (2, 1), "bin": (2, 1), "mailbox": (2, 1), "crate": (2, 1),
    "barrel": (2, 1), "bush": (2, 1), "tyre": (1, 1), "parcel": (1, 1), "flowers": (2, 1), "bench": (3, 1),
    "lamp": (5, 1), "tree": (6, 1), "pine": (6, 1), "booth": (6, 1), "kiosk": (8, 2), "busstop": (8, 2),
    "car_red": (8, 2), "car_yellow": (8, 2), "car_blue": (8, 2),
    "house_block_cream": (10, 1), "house_block_salmon": (10, 1), "house_block_sky": (10, 1),
    "tower_block_cream": (12, 1), "tower_block_salmon": (12, 1), "tower_block_sky": (12, 1),
    "shop_block_cream": (11, 1), "shop_block_salmon": (11, 1), "shop_block_sky": (11, 1),
    "house_roof": (16, 2), "tower_cap": (9, 1), "shop_roof": (9, 1), "wall_block": (6, 1),
    "crate_big": (8, 1), "container_red": (14, 2), "container_blue": (14, 2),
}

tiers = [[], [], []]


def place(tier, name, x, y, z, heading=0.0):
    earn, coins = VALUE[name]
    earn, coins = int(round(earn * THEME["earn"])), coins * THEME["coins"]
    tiers[tier].append({"model": name, "position": [round(x, 3), round(y, 3), round(z, 3)],
                        "heading": round(heading, 1), "earnMoney": earn, "coinCount": coins})


def jitter(a):
    return random.uniform(-a, a)


def footprint(name, x, y, z, heading, gap=0.0):
    """The collider of a placed thing, grown by `gap` on every side of the ground: its corners on
    the ground and its height span."""
    collider = MODELS[name]["collider"]
    sx, sy, sz = collider["size"]
    cx, cy, cz = collider.get("center", (0.0, sy / 2, 0.0))
    hx, hz = sx / 2 + gap, sz / 2 + gap
    h = math.radians(heading)
    c, s = math.cos(h), math.sin(h)
    corners = [(x + c * px + s * pz, z - s * px + c * pz)
               for px, pz in ((cx - hx, cz - hz), (cx + hx, cz - hz), (cx + hx, cz + hz), (cx - hx, cz + hz))]
    return corners, y + cy - sy / 2, y + cy + sy / 2


def overlap_depth(a, b):
    """How deep two footprints overlap (0 when apart): the least overlap over the height and the
    axes of both."""
    (ca, a0, a1), (cb, b0, b1) = a, b
    depth = min(a1, b1) - max(a0, b0)
    for poly in (ca, cb):
        for k in range(4):
            if depth <= 0:
                return 0.0
            ex, ez = poly[(k + 1) % 4][0] - poly[k][0], poly[(k + 1) % 4][1] - poly[k][1]
            length = math.hypot(ex, ez)
            nx, nz = -ez / length, ex / length
            pa = [px * nx + pz * nz for px, pz in ca]
            pb = [px * nx + pz * nz for px, pz in cb]
            depth = min(depth, min(max(pa), max(pb)) - max(min(pa), min(pb)))
    return max(depth, 0.0)


def nearest_clear(name, x, z, heading=0.0):
    """The spot nearest (x, z) along the street where the thing fits, or None."""
    for d in (0.0, 0.25, -0.25, 0.5, -0.5, 0.75, -0.75):
        if clear(name, x + d, z, heading):
            return x + d
    return None


def clear(name, x, z, heading=0.0, y=0.0, gap=0.03):
    """Whether a thing placed here keeps `gap` from everything placed so far: colliders that
    overlap push each other apart the moment the hole lets one of them go."""
    mine = footprint(name, x, y, z, heading, gap)
    for entries in tiers:
        for e in entries:
            ex, ey, ez = e["position"]
            if abs(ex - x) < 4 and abs(ez - z) < 4 and \
                    overlap_depth(mine, footprint(e["model"], ex, ey, ez, e["heading"])) > 0:
                return False
    return True


HOLE_START = (0.0, -5.0)


# The hole's centre reaches x -18..18 and z -10..9 (less its radius) and its detector a little
# beyond: everything stands where some hole can take it.
REACH_X, REACH_Z0, REACH_Z1 = 18.6, -10.6, 9.6


def clear_of_start(x, z, r=1.8):
    return math.hypot(x - HOLE_START[0], z - HOLE_START[1]) > r


# --- the skyline, z -10..-7.6: towers of 2 x 2 glass blocks per floor, with a cap ------------
TOWER_X = (-16.2, -11.6, -7.0, -2.4, 2.4, 7.0, 11.6, 16.2)
TOWER_FLOORS = [5, 7, 6, 4, 5, 6, 7, 5]


def tower(i, x, floors):
    wall = ("sky", "cream", "salmon")[i % 3]
    for f in range(floors):
        for dx in (-0.8, 0.8):
            for dz in (-0.8, 0.8):
                place(2, "tower_block_" + wall, x + dx, f * 1.3, -8.8 + dz)
    place(2, "tower_cap", x, floors * 1.3, -8.8)


# --- houses, z 2.2..9.4, in two rows either side of the cross street: 2 x 2 blocks, two or
# three floors, a roof. The tall things stand behind the street or well in front of it, so the
# hole camera (looking from the near side) sees the street where the hole starts.
def houses():
    for r, z in enumerate((3.9, 7.7)):
        for i, x in enumerate((-15.6, -11.4, -7.2, 7.2, 11.4, 15.6)):
            floors = 2 + ((i + r) % 2)
            wall = ("cream", "salmon", "sky")[(i + r) % 3]
            for f in range(floors):
                for dx in (-0.75, 0.75):
                    for dz in (-0.75, 0.75):
                        place(2, "house_block_" + wall, x + dx, f * 1.2, z + dz)
            place(2, "house_roof", x, floors * 1.2, z)


# --- low walls of blocks closing the park (left) and the car park (right) towards the houses,
# z -2.6..1.7, with a gate each ------------------------------------------------------------
def walls():
    for side in (-1, 1):
        for layer in range(2):
            x = 3.6
            while x <= 18.1:
                if abs(x - 10.6) > 1.0:
                    place(2, "wall_block", side * x, layer * 0.6, 1.75)
                x += 1.0
            z = -2.35
            while z <= 1.0:
                place(2, "wall_block", side * 18.35, layer * 0.6, z, 90.0)
                z += 1.0


houses()
walls()
# The towers take what the main set still needs, four blocks a floor; a low wall of blocks by
# the plaza takes the last few.
left = 450 - len(tiers[2]) - len(TOWER_X)  # less the caps
floors = list(TOWER_FLOORS)
while sum(floors) * 4 > left:
    floors[floors.index(max(floors))] -= 1
while sum(floors) * 4 + 4 <= left:
    floors[floors.index(min(floors))] += 1
for i, x in enumerate(TOWER_X):
    tower(i, x, floors[i])
for k in range(450 - len(tiers[2])):
    place(2, "wall_block", -1.5 + 1.0 * k, 0.0, 1.75)

# --- the main street, z -6.6..-3.4: kerbs lined with small things, lamps, junk on the road --
# Lamps and parked cars first; the small things then take the kerb and the road where they fit.
for x in range(-15, 16, 6):
    place(1, "lamp", x + 0.7, 0.0, -6.95, 180.0)
    place(1, "lamp", x - 2.3, 0.0, -3.0, 0.0)
for i, x in enumerate((-14.5, -8.5, 8.8, 14.2)):
    place(1, ("car_blue", "car_red", "car_yellow", "car_blue")[i], x, 0.0, -4.2, 90.0)
kerb_things = ["cone", "bin", "hydrant", "bollard", "mailbox", "crate", "barrel", "bench", "parcel", "tyre"]
for kerb_z in (-6.7, -3.5):
    x = -17.8
    k = 0
    while x <= 17.9:
        name = kerb_things[(k * 3 + (0 if kerb_z < -5 else 5)) % len(kerb_things)]
        px, pz = x + jitter(0.1), kerb_z + jitter(0.08)
        heading = 0.0 if name == "bench" else random.uniform(0, 360)
        if clear_of_start(x, kerb_z) and (px := nearest_clear(name, px, pz, heading)) is not None:
            place(0, name, px, 0.0, pz, heading)
        x += 1.45
        k += 1
junk = ["crate", "parcel", "tyre", "cone", "barrel"]
for i in range(THEME["junk"]):
    x = -17.0 + (i % 20) * 1.8 + (0.9 if i >= 20 else 0.0) + jitter(0.4)
    z = -5.0 + jitter(0.9)
    heading = random.uniform(0, 360)
    if clear_of_start(x, z, 2.2) and (x := nearest_clear(junk[i % len(junk)], x, z, heading)) is not None:
        place(0, junk[i % len(junk)], x, 0.0, z, heading)

# --- the plaza at the cross street, x -2.5..2.5, z -2.8..1.2: kiosks, a booth, a bus stop -----
place(1, "kiosk", -1.4, 0.0, -1.9, 0.0)
place(1, "booth", 1.6, 0.0, -2.3, 0.0)
place(1, "busstop", 0.8, 0.0, 0.3, 180.0)
place(0, "bench", -1.2, 0.0, 0.5, 180.0)
for x in (-2.2, 2.3):
    place(0, "flowers", x, 0.0, -0.7, 90.0)

# --- the park, x -18..-3.5, z -2.8..1.4: a lawn with trees, bushes, flowers and benches -------
for i in range(8):
    x = -16.6 + (i % 4) * 3.9 + jitter(0.4)
    z = -1.9 + (i // 4) * 2.4 + jitter(0.3)
    place(1, "tree" if i % 3 else "pine", x, 0.0, z)
for x in (-12.6, -6.0):
    # A bench beside the trees, not in one.
    x = next(x + d for d in (0.0, 0.5, -0.5, 1.0, -1.0, 1.5, -1.5) if clear("bench", x + d, 1.05, 180.0))
    place(0, "bench", x, 0.0, 1.05, 180.0)
for i in range(240):
    if sum(1 for t in tiers[0] if t["model"] in ("bush", "flowers") and t["position"][0] < -3.4) >= 14:
        break
    x = random.uniform(-17.6, -3.8)
    z = random.uniform(-2.5, 1.1)
    near = any(math.hypot(x - t["position"][0], z - t["position"][2]) < 1.15 for t in tiers[1] + tiers[0]
               if -3.0 < t["position"][2] < 1.5 and t["position"][0] < -3)
    name, heading = "bush" if i % 3 else "flowers", random.uniform(0, 360)
    if not near and clear(name, x, z, heading):
        place(0, name, x, 0.0, z, heading)

# --- the car park, x 3.5..17.8, z -2.8..1.4: a row of cars nose to the street, cones --------
cars = ["car_red", "car_yellow", "car_blue"]
for col in range(6):
    if random.random() < 0.9:
        place(1, cars[col % 3], 4.8 + col * 2.2, 0.0, -0.6 + jitter(0.1), 180.0 + jitter(3))
for i in range(6):
    z = -2.6 + jitter(0.06)
    if (x := nearest_clear("cone", 4.2 + i * 2.6, z)) is not None:
        place(0, "cone", x, 0.0, z, 0.0)

# --- the cross street between the house rows: bollards, then the reserve --------------------
for z in (2.9, 5.6, 8.3):
    place(0, "bollard", -2.6, 0.0, z)
    place(0, "bollard", 2.6, 0.0, z)

main_large = len(tiers[2])
assert main_large == 450, f"the main set has {main_large} large objects; it must be exactly 450"
# The reserve: container stacks in the cross street, three high.
for i, z in enumerate((3.2, 5.8, 8.4)[:THEME["reserve_rows"]]):
    for layer in range(THEME["reserve_layers"]):
        place(2, ("container_red", "container_blue")[(i + layer) % 2], 0.0, layer * 1.1, z, 90.0)
for t, entries in enumerate(tiers):
    for e in entries:
        x, _, z = e["position"]
        assert abs(x) <= REACH_X and REACH_Z0 <= z <= REACH_Z1, f"tier {t} {e['model']} at ({x}, {z}) is out of the hole's reach"
placed = [(t, i, e, footprint(e["model"], *e["position"], e["heading"])) for t, entries in enumerate(tiers)
          for i, e in enumerate(entries)]
for k, (ta, ia, a, fa) in enumerate(placed):
    for tb, ib, b, fb in placed[k + 1:]:
        if abs(a["position"][0] - b["position"][0]) < 4 and abs(a["position"][2] - b["position"][2]) < 4:
            depth = overlap_depth(fa, fb)
            assert depth <= 0.01, f"tier {ta} #{ia} {a['model']} and tier {tb} #{ib} {b['model']} overlap by {depth:.2f} m"

out = {
    # A locked object shows its own colours, greyed and shaded: still a thing of the town.
    "lockedColor": "#a3abbd",
    "lockedSaturation": 0.25,
    "models": MODELS,
    "tiers": tiers,
}
data_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
path = os.path.join(data_dir, "hole_world.json" if LEVEL == "downtown" else LEVEL + "_world.json")
with open(path, "w") as f:
    f.write("{\n")
    f.write('  "lockedColor": ' + json.dumps(out["lockedColor"]) + ",\n")
    f.write('  "lockedSaturation": ' + json.dumps(out["lockedSaturation"]) + ",\n")
    # Long levels would run dry (a wide hole cannot reach what stands by the edges): once fewer
    # than this stand at a switch up, the reserve added, what was swallowed stands again. The
    # dearest cities refill sooner: their sites ask for more than one sweep of the town scatters.
    f.write('  "refillBelow": ' + str(THEME.get("refill_below", 60)) + ',\n')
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


# --- the scenery: what lies on the ground and the town beyond the play area ---------------------
# Written to data/hole_scenery.json (flat patches, placed models, the camera's view area). Its
# own random numbers, so the town above never changes with it.
scenery_rng = random.Random(11)
SC = {
    "pavement_out": "#d3cdc1", "asphalt": "#5f6879", "asphalt_light": "#6e7789", "paint": "#f7f4ec",
    "dash": "#ffd447", "kerb": "#eceae4", "grass": "#86d160", "grass_dark": "#78c454", "path": "#eadbb8",
    "plaza": "#f1e3c4", "plaza_ring": "#e2cc9f", "garden": "#93d86b", "hedge": "#5fae48",
    "barrier_red": "#ef5a4f", "barrier_white": "#fbf7f0", "trunk": "#8b5a3c", "leaf": "#5dbb4f",
    "leaf_light": "#86d160", "roof_dark": "#6a6f7d", "roof_red": "#e4574b", "roof_teal": "#3fb6a8",
    "roof_grey": "#8a90a0",
    "wall_cream": "#f4ead4", "wall_salmon": "#f6b29c", "wall_sky": "#a9d8ea", "wall_mint": "#b9e4c4",
    "wall_lilac": "#d1c2ee", "glass": "#5d7fa8",
}
SC.update(THEME["scenery"])
scenery = SceneryWriter(SC)
rect, circle, put = scenery.rect, scenery.circle, scenery.put


# Round the platform's ground: the pavement of the town around it.
scenery.frame((-80.0, -74.0, 80.0, 46.0), (-21.0, -13.0, 21.0, 13.0), "pavement_out")
# The main street, z -6.45..-3.75, on through the town on both sides; its kerbs, edge lines and
# dashes (none across the zebra crossing where the hole starts).
ROAD_Z, ROAD_W = -5.1, 2.7
rect(0.0, ROAD_Z, 160.0, ROAD_W, "asphalt")
for z in (ROAD_Z - ROAD_W / 2 - 0.09, ROAD_Z + ROAD_W / 2 + 0.09):
    rect(0.0, z, 160.0, 0.18, "kerb", 2)
for z in (ROAD_Z - ROAD_W / 2 + 0.14, ROAD_Z + ROAD_W / 2 - 0.14):
    rect(0.0, z, 160.0, 0.08, "paint", 2)
x = -79.0
while x < 79.0:
    if abs(x) > 2.4:
        rect(x, ROAD_Z, 1.2, 0.12, "dash", 2)
    x += 2.4
for i in range(5):
    rect(-1.6 + i * 0.8, ROAD_Z, 0.42, ROAD_W - 0.5, "paint", 2)
# The cross street between the house rows, from the plaza to the near edge and on.
rect(0.0, 27.0, 4.4, 50.2, "asphalt")
for x in (-2.29, 2.29):
    rect(x, 27.0, 0.18, 50.2, "kerb", 2)
z = 2.6
while z < 51.0:
    rect(0.0, z, 0.12, 1.0, "dash", 2)
    z += 2.0
# A road behind the skyline and one along each side, outside the play area.
rect(0.0, -16.2, 160.0, 3.0, "asphalt")
for x in (-24.2, 24.2):
    rect(x, -1.6, 3.0, 32.2, "asphalt")
# The plaza at the cross street: warm paving, a ring of darker stone.
rect(0.0, -0.8, 6.6, 4.6, "plaza")
circle(0.2, -0.8, 1.55, "plaza_ring", 2)
circle(0.2, -0.8, 1.25, "plaza", 3)
# The park: a lawn mown in stripes, a gravel path through it.
rect(-10.8, -0.8, 15.0, 4.6, "grass")
x = -17.55
while x < -3.4:
    rect(x, -0.8, 0.75, 4.6, "grass_dark", 2)
    x += 1.5
rect(-10.8, 0.15, 15.0, 0.7, "path", 3)
# The car park: lighter asphalt, a bay line either side of each car, a line along the front.
rect(10.8, -0.8, 15.0, 4.6, "asphalt_light")
for k in range(7):
    rect(3.7 + 2.2 * k, -0.6, 0.1, 2.6, "paint", 2)
rect(10.3, -1.95, 13.3, 0.1, "paint", 2)
# Gardens under the houses.
for z in (3.9, 7.7):
    for x in (-15.6, -11.4, -7.2, 7.2, 11.4, 15.6):
        rect(x, z, 3.9, 3.4, "garden")

models = {
    "barrier": [{"shape": "box", "position": [0, 0.2, 0], "size": [0.96, 0.4, 0.3], "color": SC["barrier_white"]},
                {"shape": "box", "position": [0, 0.2, 0], "size": [0.46, 0.42, 0.32], "color": SC["barrier_red"]}],
    "tree": [{"shape": "cylinder", "position": [0, 0.6, 0], "size": [0.3, 1.2, 0.3], "color": SC["trunk"]},
             {"shape": "sphere", "position": [0, 1.7, 0], "size": [1.6, 1.4, 1.6], "color": SC["leaf"]},
             {"shape": "sphere", "position": [0.15, 2.35, 0.1], "size": [1.0, 0.9, 1.0], "color": SC["leaf_light"]}],
    "hedge": [{"shape": "roundedBox", "position": [0, 0.35, 0], "size": [2.0, 0.7, 0.7], "color": SC["hedge"]}],
}
for wall in ("cream", "salmon", "sky", "mint", "lilac"):
    models["block_" + wall] = [
        {"shape": "box", "position": [0, 0.5, 0], "size": [1, 1, 1], "color": SC["wall_" + wall]},
        {"shape": "box", "position": [0, 1.0, 0], "size": [1.04, 0.06, 1.04], "color": SC["roof_dark"]},
        {"shape": "box", "position": [0, 0.55, 0.5], "size": [0.8, 0.1, 0.02], "color": SC["glass"]},
        {"shape": "box", "position": [0, 0.25, 0.5], "size": [0.8, 0.1, 0.02], "color": SC["glass"]},
    ]
    models["house_" + wall] = [
        {"shape": "box", "position": [0, 0.5, 0], "size": [1, 1, 1], "color": SC["wall_" + wall]},
        {"shape": "box", "position": [0, 1.1, 0], "size": [1.1, 0.25, 1.1],
         "color": SC[{"cream": "roof_red", "salmon": "roof_teal", "sky": "roof_red", "mint": "roof_grey", "lilac": "roof_teal"}[wall]]},
        {"shape": "box", "position": [0, 0.5, 0.5], "size": [0.5, 0.3, 0.02], "color": SC["glass"]},
    ]
# Road-works barriers on the play area's edge, red and white.
HALF_W, HALF_D = 21.0, 13.0
x = -HALF_W + 0.5
while x < HALF_W:
    put("barrier", x, -HALF_D - 0.25)
    put("barrier", x, HALF_D + 0.25)
    x += 1.0
z = -HALF_D + 0.5
while z < HALF_D:
    put("barrier", -HALF_W - 0.25, z, 90.0)
    put("barrier", HALF_W + 0.25, z, 90.0)
    z += 1.0

WALLS = ("cream", "salmon", "sky", "mint", "lilac")


def town_block(x0, x1, z0, z1, tall):
    """Buildings standing in a block of the town beyond the play area, with trees between."""
    z = z0
    while True:
        x = x0
        depth = scenery_rng.uniform(3.5, 5.5)
        if z + depth > z1:
            break
        while x < x1:
            width = scenery_rng.uniform(3.0, 5.0)
            if x + width > x1:
                break
            height = scenery_rng.uniform(*tall)
            kind = "block_" if height > 4.0 else "house_"
            wall = scenery_rng.choice(WALLS)
            cx, cz = x + width / 2, z + depth / 2
            put(kind + wall, cx, cz, scale=(width, height, depth), shadow=(1.3, 1.3))
            x += width + scenery_rng.uniform(0.8, 2.0)
        z += depth + scenery_rng.uniform(1.5, 2.5)


# Behind the skyline (tall, far), on both sides (mid), in front (low: the near edge of the view).
town_block(-70.0, 70.0, -60.0, -18.5, (6.0, 16.0))
for side in ((-70.0, -26.5), (26.5, 70.0)):
    town_block(side[0], side[1], -14.5, -7.9, (3.0, 8.0))   # behind the main street, and in front of it
    town_block(side[0], side[1], -1.9, 14.0, (3.0, 8.0))
# In front: a strip of park along the near edge (lawn and trees), small houses past it.
for x in (-37.0, 37.0):
    rect(x, 17.8, 66.0, 6.4, "grass")
for x in range(-66, 67, 4):
    if abs(x) > 4:
        put("tree", x + scenery_rng.uniform(-0.6, 0.6), 17.8 + scenery_rng.uniform(-1.6, 1.6),
            scale=round(scenery_rng.uniform(0.8, 1.2), 2), shadow=(1.8, 1.8))
town_block(-70.0, -3.5, 22.0, 44.0, (2.2, 3.4))
town_block(3.5, 70.0, 22.0, 44.0, (2.2, 3.4))
# Trees along the outside streets.
for x in range(-68, 69, 5):
    if abs(x) > 23:
        put("tree", x + scenery_rng.uniform(-0.4, 0.4), -7.4 + scenery_rng.uniform(-0.2, 0.2), shadow=(1.8, 1.8))
        put("tree", x + scenery_rng.uniform(-0.4, 0.4), -2.8 + scenery_rng.uniform(-0.2, 0.2), shadow=(1.8, 1.8))
for z in range(15, 50, 5):
    put("tree", -3.2, z + 1.0, shadow=(1.8, 1.8))
    put("tree", 3.2, z + 3.5, shadow=(1.8, 1.8))

# The hole camera keeps its view over the town, sliding at most 5 m across and 2 m along it.
view_area = {"min": [-26.0, -40.0], "max": [26.0, 20.0], "maxShift": [5.0, 2.0]}
counts = scenery.write(os.path.join(data_dir, "hole_scenery.json" if LEVEL == "downtown" else LEVEL + "_hole_scenery.json"),
                       view_area, models)
print("scenery: %d ground patches, %d models, %d placements" % counts)
