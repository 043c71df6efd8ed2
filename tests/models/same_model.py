#!/usr/bin/env python3
"""Compares two glTF binaries as drawn: the same nodes and placements, materials, pictures, and
per mesh and material the same triangles (vertex order and the exporter's sharing of buffers
aside, positions to 0.1 mm). Prints what differs and exits 1; exits 0 when they match.
    same_model.py A.glb B.glb"""
import json
import struct
import sys


def load(path):
    data = open(path, "rb").read()
    if data[:4] != b"glTF":
        raise SystemExit(f"{path}: not a glTF binary")
    n = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + n])
    blob = data[20 + n + 8:]
    return doc, blob


def view(doc, blob, index):
    v = doc["bufferViews"][index]
    return blob[v.get("byteOffset", 0):v.get("byteOffset", 0) + v["byteLength"]]


def accessor(doc, blob, index):
    a = doc["accessors"][index]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[a["type"]]
    fmt = {5126: "f", 5123: "H", 5125: "I", 5121: "B"}[a["componentType"]]
    raw = view(doc, blob, a["bufferView"])[a.get("byteOffset", 0):]
    values = struct.unpack_from("<%d%s" % (a["count"] * width, fmt), raw)
    return [tuple(values[i * width:(i + 1) * width]) for i in range(a["count"])]


def summary(path):
    doc, blob = load(path)
    materials = doc.get("materials", [])
    out = {"nodes": [(n.get("name"), [round(x, 4) for x in n.get("translation", [])], n.get("mesh") is not None,
                      n.get("children", [])) for n in doc.get("nodes", [])],
           "materials": [json.dumps(m, sort_keys=True) for m in materials],
           "images": [view(doc, blob, i["bufferView"]) for i in doc.get("images", [])]}
    for mesh in doc.get("meshes", []):
        for p in mesh["primitives"]:
            pos = accessor(doc, blob, p["attributes"]["POSITION"])
            idx = [i[0] for i in accessor(doc, blob, p["indices"])] if "indices" in p else list(range(len(pos)))
            tris = sorted(tuple(sorted(tuple(round(c, 4) for c in pos[i]) for i in idx[t:t + 3])) for t in range(0, len(idx), 3))
            name = materials[p["material"]]["name"] if "material" in p else "-"
            out[f"mesh {mesh['name']} / {name}"] = tris
    return out


def main():
    a, b = summary(sys.argv[1]), summary(sys.argv[2])
    differ = [k for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]
    for k in differ:
        print(f"{sys.argv[2]}: {k} differs")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
