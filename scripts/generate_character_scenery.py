#!/usr/bin/env python3
"""Writes data/character_scenery.json: what lies on the character platform's ground (the plaza in
front, the street between the rows of sites, sidewalks, flower beds), the hedges round its
walkable edge, the countryside beyond it, and the area the follow camera keeps its view over.

The game reads only the JSON; this is the designer's tool (run it again after moving sites or
the platform's ground; the output is committed). It reads the ground, the sites and the pad
size from the other data files, so paths meet the pads where they are. Deterministic.
Coordinates are local to the platform's origin (x right, z towards the camera).

With a level's name (python3 scripts/generate_character_scenery.py harbour) it reads that level's
sale areas and writes data/<level>_character_scenery.json in the level's colours (LOOKS).
"""
import json
import math
import os
import random
import sys

from scenery_writer import SceneryWriter

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "data")


def load(name):
    with open(os.path.join(data, name)) as f:
        return json.load(f)


platform = load("character_platform.json")
LEVEL = sys.argv[1] if len(sys.argv) > 1 else ""
areas = load(LEVEL + "_sale_areas.json" if LEVEL else "sale_areas.json")["areas"]
site_look = load("construction.json")["site"]
hole = load("hole.json")

rng = random.Random(5)
C = {
    "meadow": "#7cc456", "meadow_dark": "#6fb84b", "paving": "#f1e3c4", "paving_edge": "#e2cc9f",
    "asphalt": "#5f6879", "kerb": "#eceae4", "dash": "#ffd447", "path": "#eadbb8",
    "bed": "#9a6a45", "flower_bed": "#ff8fc8", "flower_red": "#ef5a4f", "flower_yellow": "#ffd447", "flower_pink": "#ff8fc8",
    "field_wheat": "#f2d36b", "field_green": "#9bd66a", "field_soil": "#c9a072", "field_lime": "#c6e27a",
    "water": "#6cc7f0", "water_edge": "#c9eef9",
    "hedge": "#4f9f45", "hedge_light": "#5fb352", "trunk": "#8b5a3c", "leaf": "#4fae4f", "leaf_light": "#86cf5a",
    "pine": "#3f9b4a", "fence": "#fbf7f0", "roof_red": "#e4574b", "wall_cream": "#f4ead4", "wall_salmon": "#f6b29c",
    "wall_sky": "#a9d8ea", "glass": "#5d7fa8",
}
# The later levels' colours over C: the harbour's quays and sea, the suburb's lawns and gardens.
LOOKS = {
    "harbour": {"meadow": "#5cc2e6", "meadow_dark": "#4fb3da", "paving": "#d8cbb0", "paving_edge": "#b9a37c",
                "field_wheat": "#4fb3da", "field_green": "#6ccbe8", "field_soil": "#a98b64", "field_lime": "#7fd0ea",
                "hedge": "#5a6b78", "hedge_light": "#6f8290", "path": "#a98b64", "roof_red": "#2f3e4e",
                "wall_cream": "#d9e4ea", "wall_salmon": "#c2553f", "wall_sky": "#3f7f8c", "fence": "#e9c46a"},
    "suburb": {"meadow": "#8fdc63", "meadow_dark": "#7fd052", "paving": "#fff1d6", "paving_edge": "#f0d9a8",
               "flower_bed": "#c77dff", "field_wheat": "#ffd6a5", "field_green": "#a5e27c", "hedge": "#3f8f3a",
               "roof_red": "#c9583f", "wall_cream": "#fbe3c8", "wall_salmon": "#f6c6d0", "wall_sky": "#cdd9f5"},
    "works": {"meadow": "#a3b86c", "meadow_dark": "#95aa5f", "paving": "#d6d2c8", "paving_edge": "#b3ada1",
              "field_wheat": "#c9b36b", "field_green": "#a3b86c", "field_soil": "#8f7a5c", "hedge": "#6d7a52",
              "roof_red": "#4a4f5a", "wall_cream": "#c9ced6", "wall_salmon": "#d98c4a", "wall_sky": "#7d9bb5",
              "fence": "#ffd23f"},
}
C.update(LOOKS.get(LEVEL, {}))
cx, _, cz = platform["ground"]["center"]
gw, gd = platform["ground"]["size"]
x0, x1, z0, z1 = cx - gw / 2, cx + gw / 2, cz - gd / 2, cz + gd / 2
scenery = SceneryWriter(C)
rect, circle, put = scenery.rect, scenery.circle, scenery.put


# The countryside under and around the platform: meadow, a patchwork of fields, a lake.
scenery.frame((cx - 110.0, cz - 110.0, cx + 110.0, cz + 60.0), (x0, z0, x1, z1), "meadow")
# Fields on a grid, each inside its own cell so no two ever overlap.
for gx in range(-4, 4):
    for gz in range(-5, 2):
        fx, fz = gx * 24.0 + 12.0, gz * 18.0 + 9.0
        if x0 - 16.0 < fx < x1 + 16.0 and fz > z0 - 18.0:
            continue  # clear of the platform and its verge
        if math.hypot(fx + 42.0, fz + 38.0) < 16.0 or rng.random() < 0.2:
            continue  # the lake, and a meadow here and there
        rect(fx + rng.uniform(-1.5, 1.5), fz + rng.uniform(-1.0, 1.0), rng.uniform(15.0, 19.0), rng.uniform(10.0, 13.0),
             rng.choice(["field_wheat", "field_green", "field_soil", "field_lime", "meadow_dark"]), 0, rng.uniform(-4.0, 4.0))
circle(-42.0, -38.0, 11.0, "water_edge", 1)
circle(-42.0, -38.0, 10.0, "water", 2)

sites = [s for a in areas for s in a["sites"]]
pad_w, pad_d = site_look["padSize"]
rows = sorted({s["position"][2] for s in sites})
front_row, back_row = max(rows), min(rows)
# In front of the first row of sites: a round plaza where play starts and the first items lie,
# a path to the transfer pad on the left and one to the upgrade area on the right, each ending
# in a round of paving, and a path up between the front sites to the street. Lawn elsewhere.
plaza_z0 = front_row + pad_d / 2 + 0.2
start_x, _, start_z = platform["character"]["position"]
scatter_x, _, scatter_z = platform["scatter"]["center"]
centre = (0.0, (start_z + scatter_z) / 2 + 0.5)
# Layers: paths 1, the rounds' stone edges 2, their paving 3, the plaza's compass of darker
# stone 4 (a disc in the middle, eight spokes out from it).
circle(centre[0], centre[1], 6.9, "paving_edge", 2)
circle(centre[0], centre[1], 6.5, "paving", 3)
circle(centre[0], centre[1], 1.0, "paving_edge", 4)
for k in range(8):
    a = math.radians(22.5 + 45.0 * k)
    rect(centre[0] + 3.8 * math.cos(a), centre[1] + 3.8 * math.sin(a), 5.0, 0.16, "paving_edge", 4, -math.degrees(a))
pad_x, _, pad_z = hole["pad"]["position"]
up_x, _, up_z = platform["upgradeArea"]["position"]
for x, z, r in ((pad_x, pad_z, hole["pad"]["radius"] + 1.3), (up_x, up_z, 3.0)):
    circle(x, z, r + 0.35, "paving_edge", 2)
    circle(x, z, r, "paving", 3)
    mid = (x + centre[0]) / 2
    rect(mid, (z + centre[1]) / 2, abs(x - centre[0]) - 4.0, 2.2, "paving", 1)
rect(0.0, (plaza_z0 + centre[1] - 6.0) / 2, 2.6, centre[1] - 6.0 - plaza_z0 + 0.6, "paving", 1)
rect(0.0, plaza_z0 + 0.3, 36.0, 0.6, "paving", 1)
# The street between the rows: from the back of the front row's plots to the back row's pads.
street_z = (back_row + pad_d / 2 + front_row - pad_d / 2 - 6.2) / 2 + 0.3
street_w = 2.4
rect(0.0, street_z, gw, street_w, "asphalt")
for z in (street_z - street_w / 2 - 0.1, street_z + street_w / 2 + 0.1):
    rect(0.0, z, gw, 0.2, "kerb", 2)
x = x0 + 1.0
while x < x1 - 1.0:
    rect(x, street_z, 1.1, 0.12, "dash", 2)
    x += 2.4
# A path from the plaza down each gap between the sites of the front row to the street.
site_xs = sorted({s["position"][0] for s in sites})
for a, b in zip(site_xs, site_xs[1:]):
    if b - a > 6.0:
        mid = (a + b) / 2
        top = street_z + street_w / 2 + 0.2
        rect(mid, (top + plaza_z0) / 2, 1.4, plaza_z0 - top, "path", 1)
# Flower beds along the back edge.
for i, x in enumerate(range(int(x0) + 3, int(x1) - 2, 6)):
    rect(x, z0 + 0.9, 3.2, 0.9, "bed", 1)
    for k in range(4):
        circle(x - 1.2 + k * 0.8, z0 + 0.9, 0.28, ["flower_red", "flower_yellow", "flower_pink"][(i + k) % 3], 2)

models = {
    "hedge": [{"shape": "roundedBox", "position": [0, 0.4, 0], "size": [4.0, 0.8, 0.8], "color": C["hedge"]}],
    "tree": [{"shape": "cylinder", "position": [0, 0.7, 0], "size": [0.35, 1.4, 0.35], "color": C["trunk"]},
             {"shape": "sphere", "position": [0, 2.0, 0], "size": [2.0, 1.8, 2.0], "color": C["leaf"]},
             {"shape": "sphere", "position": [0.2, 2.8, 0.1], "size": [1.3, 1.1, 1.3], "color": C["leaf_light"]}],
    "pine": [{"shape": "cylinder", "position": [0, 0.5, 0], "size": [0.35, 1.0, 0.35], "color": C["trunk"]},
             {"shape": "cone", "position": [0, 1.9, 0], "size": [2.0, 2.2, 2.0], "color": C["pine"]},
             {"shape": "cone", "position": [0, 3.0, 0], "size": [1.4, 1.6, 1.4], "color": C["leaf"]}],
    "house": [{"shape": "box", "position": [0, 0.5, 0], "size": [1, 1, 1], "color": C["wall_cream"]},
              {"shape": "box", "position": [0, 1.12, 0], "size": [1.12, 0.26, 1.12], "color": C["roof_red"]},
              {"shape": "box", "position": [0, 0.5, 0.5], "size": [0.45, 0.3, 0.02], "color": C["glass"]}],
    "barn": [{"shape": "box", "position": [0, 0.5, 0], "size": [1, 1, 1], "color": C["roof_red"]},
             {"shape": "box", "position": [0, 1.1, 0], "size": [1.08, 0.22, 1.08], "color": C["wall_cream"]}],
}
for colour in ("red", "yellow", "pink"):
    models["flowers_" + colour] = [
        {"shape": "sphere", "position": [0, 0.2, 0], "size": [0.9, 0.4, 0.7], "color": C["hedge_light"]},
        {"shape": "sphere", "position": [-0.22, 0.42, 0.05], "size": [0.24, 0.2, 0.24], "color": C["flower_" + colour]},
        {"shape": "sphere", "position": [0.2, 0.44, -0.08], "size": [0.24, 0.2, 0.24], "color": C["flower_" + colour]},
        {"shape": "sphere", "position": [0.02, 0.46, 0.16], "size": [0.22, 0.2, 0.22], "color": C["flower_yellow" if colour != "yellow" else "flower_red"]},
    ]
# Hedges round the walkable ground, just outside it.
def hedge_row(start, end, at, along_x):
    """Hedges of about 4 m end to end from `start` to `end`, at `at` across."""
    n = math.ceil((end - start) / 4.0)
    step = (end - start) / n
    for k in range(n):
        mid = start + step * (k + 0.5)
        x, z = (mid, at) if along_x else (at, mid)
        put("hedge", x, z, 0.0 if along_x else 90.0, [step / 4.0, 1.0, 1.0], (4.6, 1.3))


hedge_row(x0, x1, z0 - 0.5, True)
hedge_row(x0, x1, z1 + 0.5, True)
hedge_row(z0, z1, x0 - 0.5, False)
hedge_row(z0, z1, x1 + 0.5, False)
# Just past the hedges: a lane along the near side with a strip of flowers by it, and rows of
# trees along the sides and the front, so the edges of the view show a garden, not a void.
rect(cx, z1 + 4.2, gw + 16.0, 2.0, "path", 0)
rect(cx, z1 + 1.9, gw + 12.0, 1.1, "bed", 0)
for i, x in enumerate(range(int(x0) - 5, int(x1) + 6, 2)):
    put("flowers_" + ["red", "yellow", "pink"][i % 3], x + 0.5, z1 + 1.9, rng.uniform(0, 360))
for x in range(int(x0) - 6, int(x1) + 7, 5):
    put("tree", x + rng.uniform(-0.5, 0.5), z1 + 7.0 + rng.uniform(-0.6, 0.6), rng.uniform(0, 360), round(rng.uniform(0.9, 1.2), 2), (2.2, 2.2))
for side in (x0 - 3.5, x1 + 3.5):
    for z in range(int(z0) - 2, int(z1) + 4, 4):
        put(rng.choice(["tree", "pine"]), side + rng.uniform(-0.6, 0.6), z + rng.uniform(-0.5, 0.5), rng.uniform(0, 360),
            round(rng.uniform(0.9, 1.2), 2), (2.2, 2.2))
# Trees and a few farms in the countryside, thinning out with distance.
for i in range(110):
    tx = rng.uniform(-80.0, 80.0)
    tz = rng.uniform(-95.0, 35.0)
    if x0 - 6.0 < tx < x1 + 6.0 and z0 - 2.5 < tz < z1 + 9.0:
        continue
    if math.hypot(tx + 42.0, tz + 38.0) < 12.0:
        continue  # the lake
    s = rng.uniform(0.8, 1.4)
    put(rng.choice(["tree", "pine", "pine"]), tx, tz, rng.uniform(0, 360), round(s, 2), (2.2, 2.2))
for fx, fz, heading in ((-34.0, -24.0, 15.0), (30.0, -30.0, -10.0), (44.0, 4.0, 30.0), (-36.0, 10.0, -20.0), (8.0, -52.0, 5.0)):
    put("house", fx, fz, heading, [4.0, 3.0, 3.6], (1.3, 1.3))
    put("barn", fx + 6.0, fz - 1.0, heading, [5.0, 3.6, 4.0], (1.3, 1.3))

# The follow camera keeps its view over the platform and a little of its verge, sliding at most
# 3 m across and 2 m along it.
view_area = {"min": [x0 - 3.0, z0 - 60.0], "max": [x1 + 3.0, z1 + 3.0], "maxShift": [3.0, 2.0]}
counts = scenery.write(os.path.join(data, LEVEL + "_character_scenery.json" if LEVEL else "character_scenery.json"),
                       view_area, models)
print("character scenery: %d ground patches, %d models, %d placements" % counts)
