#!/usr/bin/env python3
"""Writes the character platform's content of the later levels: for each level its sale areas
(data/<level>_sale_areas.json), its buildings (data/<level>_buildings.json) and its drop patterns
(data/<level>_drop_patterns.json). The first level's files (sale_areas.json, buildings.json,
drop_patterns.json) are the designers' own and are not written here.

Every level uses the platform's twelve building spots (the pads the scenery's paths meet), in
four sale areas; a level's sites need more items and its buildings pay more than the level
before (NEEDS_SCALE, PAY_SCALE), and its buildings are its own: none is seen in another level.
Buildings are made of a few kinds of body (a gabled house, a flat-roofed hall, a tower) in the
level's colours, each with parts of its own that pulse at each payout. A sale area's drop
pattern follows what its sites need. Deterministic.

    python3 scripts/generate_level_sites.py          # every level below
"""
import json
import math
import os

here = os.path.dirname(os.path.abspath(__file__))
data = os.path.join(here, "..", "data")

# The twelve spots, by area: the same pads as the first level's sale areas.
SPOTS = [
    [(-3.5, 3.5), (3.5, 3.5)],
    [(-10.5, 3.5), (10.5, 3.5), (-3.5, -7.5)],
    [(3.5, -7.5), (-17.5, 3.5), (17.5, 3.5)],
    [(-10.5, -7.5), (10.5, -7.5), (-17.5, -7.5), (17.5, -7.5)],
]
# The first level's needs per site in the same order (wood, plastic, iron); later levels scale them.
BASE_NEEDS = [
    [(5, 0, 0), (8, 4, 0)],
    [(10, 6, 0), (6, 8, 4), (10, 0, 8)],
    [(18, 12, 9), (12, 16, 18), (18, 16, 12)],
    [(18, 15, 18), (19, 15, 16), (15, 19, 18), (19, 15, 15)],
]
BASE_ECONOMY = [(2, 1), (3, 2), (3, 3), (5, 5)]  # payout value, banknote value per area

LEVELS = {
    "harbour": {
        "areas": ["Quayside", "Fish Market", "Dockyard", "Lighthouse Point"],
        "needs_scale": 4.1, "pay_scale": 2,
        # The first area asks for a little of every kind, so no kind waits for the second.
        "first_needs": [(8, 3, 0), (10, 6, 3)],
        "colours": {"wall": ["#d9e4ea", "#c2553f", "#3f7f8c", "#e9c46a"], "roof": ["#2f3e4e", "#7a4a32", "#ef6f51"],
                    "trim": "#f7f2e6", "wood": "#8a5a3b", "glass": "#9fd8f0", "metal": "#9aa3ad", "accent": "#ffcf3f",
                    "base": "#8b949e"},
        "buildings": [
            ("boathouse", "gable", 3.6, 3.4, 3.6, ["Boat", "Flag"]),
            ("netshed", "gable", 3.6, 3.2, 3.2, ["Nets", "Lantern"]),
            ("fishmarket", "hall", 4.2, 3.6, 3.8, ["Fish", "Awning"]),
            ("chandlery", "gable", 4.0, 3.6, 4.4, ["Anchor", "Sign"]),
            ("icehouse", "hall", 4.0, 3.6, 3.6, ["IceBlock", "Vent"]),
            ("warehouse", "hall", 4.6, 4.0, 5.2, ["Crate", "Hoist"]),
            ("customs", "gable", 4.0, 3.6, 5.6, ["Clock", "Flag"]),
            ("cranehouse", "tower", 3.6, 3.6, 8.0, ["Jib", "Hook"]),
            ("lighthouse", "tower", 3.2, 3.2, 10.0, ["Lamp", "Gallery"]),
            ("harbourmaster", "tower", 4.0, 3.8, 7.4, ["Mast", "Pennant"]),
            ("shipyard", "hall", 4.6, 4.2, 6.6, ["Hull", "Beacon"]),
            ("grainsilo", "tower", 4.0, 4.0, 8.6, ["Cap", "Chute"]),
        ],
    },
    "suburb": {
        "areas": ["Cul-de-sac", "Park Lane", "High Street", "Civic Green"],
        "needs_scale": 7.0, "pay_scale": 3,
        "first_needs": [(9, 5, 0), (12, 7, 5)],
        "colours": {"wall": ["#fbe3c8", "#cfe8d5", "#f6c6d0", "#cdd9f5"], "roof": ["#5b6c8f", "#c9583f", "#4f9d69"],
                    "trim": "#ffffff", "wood": "#a8743f", "glass": "#7fb6e0", "metal": "#b4bcc6", "accent": "#ff9f1c",
                    "base": "#a7b0b9"},
        "buildings": [
            ("bungalow", "gable", 3.6, 3.4, 3.4, ["Chimney", "Mailbox"]),
            ("treehouse", "tower", 3.2, 3.2, 5.2, ["Leaves", "Ladder"]),
            ("library", "hall", 4.2, 3.6, 4.0, ["Book", "Sign"]),
            ("clinic", "hall", 4.0, 3.6, 4.2, ["Cross", "Lamp"]),
            ("poolhouse", "hall", 4.4, 3.8, 3.4, ["Slide", "Ball"]),
            ("school", "gable", 4.4, 4.0, 5.4, ["Bell", "Flag"]),
            ("firestation", "hall", 4.6, 4.0, 5.0, ["Siren", "Hose"]),
            ("chapel", "tower", 3.4, 3.4, 8.6, ["Bell", "Spire"]),
            ("cinema", "hall", 4.4, 4.0, 6.2, ["Marquee", "Star"]),
            ("townhall", "gable", 4.6, 4.2, 7.0, ["Clock", "Flag"]),
            ("observatory", "tower", 4.0, 4.0, 7.8, ["Dome", "Telescope"]),
            ("stadium", "hall", 4.6, 4.2, 6.0, ["Floodlight", "Scoreboard"]),
        ],
    },
    "works": {
        "areas": ["Yard Gate", "Mill Row", "Foundry Lane", "Power Works"],
        "needs_scale": 11.4, "pay_scale": 4,
        "first_needs": [(12, 6, 4), (14, 9, 8)],
        "colours": {"wall": ["#c9ced6", "#d98c4a", "#7d9bb5", "#a9b3a0"], "roof": ["#3e434d", "#b5562f", "#5b6470"],
                    "trim": "#eef0f2", "wood": "#7a5232", "glass": "#bfe6ff", "metal": "#8c949e", "accent": "#ffd23f",
                    "base": "#7f8790"},
        "buildings": [
            ("toolshed", "gable", 3.6, 3.4, 3.4, ["Wrench", "Lamp"]),
            ("sawmill", "gable", 3.8, 3.4, 3.8, ["Saw", "Logs"]),
            ("brickworks", "hall", 4.2, 3.6, 4.0, ["Kiln", "Bricks"]),
            ("printworks", "hall", 4.0, 3.6, 4.4, ["Roller", "Sheet"]),
            ("depot", "hall", 4.4, 3.8, 4.2, ["Barrel", "Pump"]),
            ("foundry", "hall", 4.6, 4.0, 5.6, ["Crucible", "Spark"]),
            ("textilemill", "gable", 4.4, 4.0, 5.8, ["Spool", "Flag"]),
            ("chimneystack", "tower", 3.4, 3.4, 9.6, ["Smoke", "Band"]),
            ("gasholder", "tower", 4.2, 4.2, 7.4, ["Gauge", "Valve"]),
            ("watermill", "gable", 4.2, 4.0, 6.4, ["Wheel", "Sluice"]),
            ("powerstation", "hall", 4.6, 4.2, 7.0, ["Bolt", "Pylon"]),
            ("coolingtower", "tower", 4.4, 4.4, 8.8, ["Steam", "Rim"]),
        ],
    },
}


PATTERN_LENGTH = 12


def drop_pattern(needs):
    """The item slots of a sale area, its kinds in the shares its sites need them and spread
    evenly along the string: a kind the area needs little of does not pile up on the platform
    while the others are still wanted."""
    total = sum(needs)
    shares = [PATTERN_LENGTH * n / total for n in needs]
    counts = [int(s) for s in shares]
    for k in sorted(range(3), key=lambda k: shares[k] - counts[k], reverse=True)[:PATTERN_LENGTH - sum(counts)]:
        counts[k] += 1
    placed, slots = [0, 0, 0], ""
    for i in range(PATTERN_LENGTH):
        k = max(range(3), key=lambda k: (counts[k] * (i + 1) / PATTERN_LENGTH - placed[k], -k))
        placed[k] += 1
        slots += str(k)
    return slots


def r(v):
    return round(v, 3)


def part(name, shape, pos, size, colour, rot=None):
    p = {"name": name, "shape": shape, "position": [r(v) for v in pos], "size": [r(v) for v in size], "color": colour}
    if rot:
        p["rotation"] = rot
    return p


def feature(name, i, w, d, top, c):
    """A part of the building's own that pulses at each payout: on the roof or on the front."""
    shapes = ["sphere", "cylinder", "box", "cone"]
    shape = shapes[(len(name) + i) % len(shapes)]
    if i == 0:
        return part(name, shape, (w * 0.22, top + 0.35, 0.0), (0.7, 0.7, 0.7), c["accent"])
    return part(name, shape, (-w * 0.28, 1.9, d / 2 + 0.12), (0.6, 0.5, 0.2), c["trim"])


def building(entry, k, c):
    name, kind, w, d, h, pulse = entry
    wall = c["wall"][k % len(c["wall"])]
    roof = c["roof"][k % len(c["roof"])]
    body_w, body_d = w - 0.4, d - 0.4
    parts = [part("Base", "box", (0, 0.12, 0), (w, 0.24, d), c["base"])]
    if kind == "gable":
        wall_h = h * 0.55
        parts.append(part("Walls", "box", (0, 0.24 + wall_h / 2, 0), (body_w, wall_h, body_d), wall))
        angle = 32.0
        half = body_w / 2 + 0.2
        length = half / math.cos(math.radians(angle))
        rise = (body_w / 4) * math.tan(math.radians(angle))
        y = 0.24 + wall_h + rise
        parts.append(part("RoofL", "box", (-half / 2, y, 0), (length, 0.2, body_d + 0.3), roof, [0, 0, angle]))
        parts.append(part("RoofR", "box", (half / 2, y, 0), (length, 0.2, body_d + 0.3), roof, [0, 0, -angle]))
        top = 0.24 + wall_h + 2 * rise
    elif kind == "hall":
        wall_h = h * 0.75
        parts.append(part("Walls", "box", (0, 0.24 + wall_h / 2, 0), (body_w, wall_h, body_d), wall))
        parts.append(part("Roof", "box", (0, 0.24 + wall_h + 0.12, 0), (body_w + 0.3, 0.24, body_d + 0.3), roof))
        parts.append(part("Band", "box", (0, 0.24 + wall_h * 0.62, 0), (body_w + 0.06, 0.16, body_d + 0.06), c["trim"]))
        top = 0.24 + wall_h + 0.24
    else:  # tower
        shaft_w = min(body_w, body_d) * 0.8
        shaft_h = h * 0.72
        parts.append(part("Plinth", "box", (0, 0.24 + 0.6, 0), (body_w, 1.2, body_d), wall))
        parts.append(part("Shaft", "cylinder", (0, 1.44 + shaft_h / 2, 0), (shaft_w, shaft_h, shaft_w), c["trim"]))
        parts.append(part("Ring", "cylinder", (0, 1.44 + shaft_h * 0.5, 0), (shaft_w + 0.1, 0.3, shaft_w + 0.1), wall))
        parts.append(part("Top", "cone", (0, 1.44 + shaft_h + 0.5, 0), (shaft_w + 0.5, 1.0, shaft_w + 0.5), roof))
        top = 1.44 + shaft_h + 1.0
    front = d / 2 - 0.2 + 0.04
    parts.append(part("Door", "box", (0, 0.95, front), (0.8, 1.4, 0.1), c["wood"]))
    for side in (-1, 1):
        parts.append(part("Window" + ("L" if side < 0 else "R"), "box", (side * (body_w / 2 - 0.6), 1.5, front),
                          (0.6, 0.55, 0.08), c["glass"]))
    for i, p in enumerate(pulse):
        parts.append(feature(p, i, body_w, body_d, top, c))
    height = max(p["position"][1] + p["size"][1] / 2 for p in parts)
    return name, {"footprint": [w, d], "height": r(height),
                  "levels": [{"pulse": pulse, "moneySpawn": [0, r(height + 0.5), 0.8], "parts": parts}]}


def write(name, content):
    with open(os.path.join(data, name), "w") as f:
        json.dump(content, f, indent=1)
        f.write("\n")


seen = set(json.load(open(os.path.join(data, "buildings.json")))["buildings"])
for level, city in LEVELS.items():
    c = city["colours"]
    buildings = dict(building(b, k, c) for k, b in enumerate(city["buildings"]))
    assert not seen & set(buildings), f"{level} repeats a building of another level: {seen & set(buildings)}"
    seen |= set(buildings)
    names = [b[0] for b in city["buildings"]]
    areas, patterns, n = [], [], 0
    for a, spots in enumerate(SPOTS):
        pay, note = BASE_ECONOMY[a]
        sites = []
        for s, (x, z) in enumerate(spots):
            base = city["first_needs"][s] if a == 0 else BASE_NEEDS[a][s]
            needs = [int(round(v * (1.0 if a == 0 else city["needs_scale"]))) for v in base]
            site = {"key": names[n], "building": names[n], "position": [x, 0, z],
                    "needs": {k: v for k, v in zip(("wood", "plastic", "iron"), needs) if v > 0}}
            sites.append(site)
            n += 1
        area_needs = [sum(site["needs"].get(k, 0) for site in sites) for k in ("wood", "plastic", "iron")]
        patterns.append(drop_pattern(area_needs))
        areas.append({"name": city["areas"][a], "payout": {"value": pay * city["pay_scale"], "every": 1.5},
                      "banknotes": {"value": note * city["pay_scale"], "every": 1.2, "limit": 12}, "sites": sites})
    write(f"{level}_sale_areas.json", {"areas": areas})
    write(f"{level}_buildings.json", {"buildings": buildings})
    write(f"{level}_drop_patterns.json", {"patterns": patterns})
    total = sum(sum(s["needs"].values()) for a in areas for s in a["sites"])
    print(f"{level}: {n} sites in {len(areas)} areas needing {total} items, {len(buildings)} buildings")
