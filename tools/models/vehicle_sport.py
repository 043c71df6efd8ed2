"""A sport bike: cast wheels, a full fairing with twin lamps, clip-ons, a side can."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.9, 0.9, 0.92), "accent": (0.85, 0.1, 0.1), "wheels": "disc", "cast_spokes": 3, "front_tyre": 0.11,
    "rear_tyre": 0.17, "fairing": "full", "tank": (0.4, 0.24, 0.48), "seat": (1.06, 0.46), "bars": (1.02, 0.48, 0.26),
    "exhaust": "side", "fins": 0, "wing": (1.9, 0.72, 0.32),
})
