"""Shared by the scenery generators: collects a platform's ground patches and placed models and
writes them as a data/*_scenery.json (the format game/models/SceneryData.h reads)."""
import json


class SceneryWriter:
    def __init__(self, palette):
        self.palette = palette  # colour names used below -> "#rrggbb"
        self.patches = []
        self.placements = []

    def rect(self, x, z, w, d, colour, layer=1, heading=0.0):
        p = {"center": [round(x, 3), round(z, 3)], "size": [round(w, 3), round(d, 3)], "color": self.palette[colour],
             "layer": layer}
        if heading:
            p["heading"] = round(heading, 1)
        self.patches.append(p)

    def frame(self, outer, inner, colour, layer=-1):
        """The rectangle `outer` less `inner` (each (x0, z0, x1, z1)), as four patches: ground
        round a platform, which draws its own, so no pixel is drawn twice."""
        ox0, oz0, ox1, oz1 = outer
        ix0, iz0, ix1, iz1 = inner
        for x0, z0, x1, z1 in ((ox0, oz0, ox1, iz0), (ox0, iz1, ox1, oz1), (ox0, iz0, ix0, iz1), (ix1, iz0, ox1, iz1)):
            self.rect((x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0, colour, layer)

    def circle(self, x, z, r, colour, layer=1):
        self.patches.append({"shape": "circle", "center": [round(x, 3), round(z, 3)], "radius": round(r, 3),
                             "color": self.palette[colour], "layer": layer})

    def put(self, model, x, z, heading=0.0, scale=None, shadow=None):
        """`scale`: a number, or [x, y, z] along the model's axes; `shadow`: (width, depth) before it."""
        p = {"model": model, "position": [round(x, 3), 0.0, round(z, 3)]}
        if heading:
            p["heading"] = round(heading, 1)
        if scale is not None and scale != 1.0:
            p["scale"] = round(scale, 3) if isinstance(scale, (int, float)) else [round(v, 3) for v in scale]
        if shadow:
            p["shadow"] = [round(v, 3) for v in shadow]
        self.placements.append(p)

    def write(self, path, view_area, models):
        """Writes the file, one patch, model and placement a line; only the models placed go in."""
        used = {p["model"] for p in self.placements}
        models = {k: v for k, v in models.items() if k in used}
        with open(path, "w") as f:
            f.write("{\n")
            f.write('  "viewArea": ' + json.dumps(view_area) + ",\n")
            f.write('  "ground": [\n' + ",\n".join("    " + json.dumps(p) for p in self.patches) + "\n  ],\n")
            f.write('  "models": {\n' + ",\n".join("    " + json.dumps(k) + ": " + json.dumps(v) for k, v in models.items())
                    + "\n  },\n")
            f.write('  "placements": [\n' + ",\n".join("    " + json.dumps(p) for p in self.placements) + "\n  ]\n}\n")
        return len(self.patches), len(models), len(self.placements)
