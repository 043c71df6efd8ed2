"""A tourer: cast wheels, a tall screen over a half fairing, panniers, twin pipes."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.95, 0.85, 0.1), "accent": (0.2, 0.2, 0.22), "wheels": "disc", "cast_spokes": 6, "front_tyre": 0.12,
    "rear_tyre": 0.15, "fairing": "half", "screen": 0.34, "tank": (0.44, 0.26, 0.56), "seat": (1.0, 0.66),
    "bars": (1.16, 0.4, 0.32), "exhaust": "low", "twin_exhaust": True, "panniers": True, "fins": 0, "wing": (1.6, 0.78, 0.22),
})
