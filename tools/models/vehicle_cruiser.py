"""A cruiser: spoked wheels, a fat rear tyre, pulled-back bars, two long chrome pipes."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.1, 0.75, 0.8), "accent": (0.9, 0.9, 0.92), "wheels": "spoked", "front_tyre": 0.11, "rear_tyre": 0.19,
    "fairing": "none", "lamp": 0.12, "tank": (0.42, 0.24, 0.56), "seat": (0.9, 0.62), "bars": (1.26, 0.5, 0.16),
    "exhaust": "low", "twin_exhaust": True, "fins": 6, "frame": "chrome", "wing": (1.7, 0.8, 0.26),
})
