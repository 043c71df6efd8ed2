"""A superbike: cast wheels, a full fairing with winglets, an underseat exhaust."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.2, 0.2, 0.22), "accent": (0.95, 0.75, 0.1), "wheels": "disc", "cast_spokes": 5, "front_tyre": 0.11,
    "rear_tyre": 0.18, "fairing": "full", "winglets": True, "tank": (0.4, 0.24, 0.46), "seat": (1.08, 0.42),
    "bars": (1.0, 0.46, 0.26), "exhaust": "underseat", "fins": 0, "wing": (2.0, 0.7, 0.38),
})
