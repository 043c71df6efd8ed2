"""A scrambler: spoked wheels, a round tank and lamp, twin high pipes."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.1, 0.35, 0.9), "accent": (0.95, 0.8, 0.2), "wheels": "spoked", "front_tyre": 0.09, "rear_tyre": 0.11,
    "fairing": "none", "lamp": 0.1, "tank": (0.34, 0.22, 0.44), "seat": (1.02, 0.64), "bars": (1.2, 0.44, 0.33),
    "exhaust": "high", "twin_exhaust": True, "high_fender": True, "fins": 4, "wing": (1.6, 0.7, 0.18),
})
