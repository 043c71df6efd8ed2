"""A roadster: spoked wheels, a teardrop tank, one low chrome pipe."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.1, 0.7, 0.25), "accent": (0.9, 0.9, 0.85), "wheels": "spoked", "front_tyre": 0.1, "rear_tyre": 0.12,
    "fairing": "none", "lamp": 0.1, "tank": (0.36, 0.24, 0.52), "seat": (0.98, 0.6), "bars": (1.16, 0.42, 0.32),
    "exhaust": "low", "fins": 5, "wing": (1.7, 0.72, 0.2),
})
