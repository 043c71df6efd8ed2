"""The fastest: cast wheels, a long full fairing with winglets, twin underseat pipes."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.9, 0.3, 0.6), "accent": (0.1, 0.1, 0.12), "wheels": "disc", "cast_spokes": 10, "front_tyre": 0.12,
    "rear_tyre": 0.19, "fairing": "full", "winglets": True, "tank": (0.42, 0.22, 0.46), "seat": (1.08, 0.4),
    "bars": (0.98, 0.44, 0.28), "exhaust": "underseat", "twin_exhaust": True, "fins": 0, "wing": (2.1, 0.68, 0.45),
})
