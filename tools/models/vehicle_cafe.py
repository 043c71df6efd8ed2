"""A cafe racer: spoked wheels, a bullet half fairing, a long tank, clip-on bars."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.95, 0.55, 0.05), "accent": (0.1, 0.1, 0.1), "wheels": "spoked", "front_tyre": 0.1, "rear_tyre": 0.12,
    "fairing": "half", "screen": 0.14, "tank": (0.34, 0.22, 0.6), "seat": (1.0, 0.5), "bars": (1.04, 0.5, 0.24),
    "exhaust": "low", "twin_exhaust": True, "fins": 5, "wing": (1.8, 0.72, 0.24),
})
