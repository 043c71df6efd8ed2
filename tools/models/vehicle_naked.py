"""A streetfighter: cast wheels, an angular tank, a short side can, no fairing."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.55, 0.15, 0.75), "accent": (0.85, 0.85, 0.9), "wheels": "disc", "cast_spokes": 5, "front_tyre": 0.11,
    "rear_tyre": 0.16, "fairing": "none", "lamp": 0.08, "tank": (0.4, 0.24, 0.5), "seat": (1.02, 0.52),
    "bars": (1.14, 0.46, 0.34), "exhaust": "side", "fins": 0, "frame": "accent", "wing": (1.5, 0.74, 0.2),
})
