"""The starter: a light trail bike, spoked wheels, a high fender and pipe, wide bars."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vehicle_kit

vehicle_kit.build({
    "paint": (0.85, 0.1, 0.1), "accent": (0.95, 0.95, 0.95), "wheels": "spoked", "front_tyre": 0.09, "rear_tyre": 0.11,
    "fairing": "none", "lamp": 0.07, "tank": (0.3, 0.2, 0.38), "seat": (1.06, 0.7), "bars": (1.22, 0.42, 0.36),
    "exhaust": "high", "high_fender": True, "number_plate": True, "fins": 3, "wing": (1.5, 0.7, 0.15),
})
