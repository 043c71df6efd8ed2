"""A saguaro of the desert look, 5 m tall, its origin at its foot: a ribbed column with two
arms that turn upwards."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k

out = k.start()
green = k.material("Cactus", (0.3, 0.45, 0.22), roughness=0.7)
flower = k.material("Flower", (0.95, 0.85, 0.55), roughness=0.6)

parts = [
    k.tube((0, 0, 0), (0, 4.6, 0), 0.42, green, segments=10),
    k.blob((0, 4.6, 0), (0.84, 0.6, 0.84), green, segments=10, rings=5),
    k.tube((0, 1.9, 0), (1.1, 1.9, 0), 0.28, green, segments=8),
    k.tube((1.1, 1.9, 0), (1.1, 3.4, 0), 0.28, green, segments=8),
    k.blob((1.1, 3.4, 0), (0.56, 0.4, 0.56), green, segments=8, rings=4),
    k.tube((0, 2.7, 0), (-0.9, 2.7, 0.1), 0.24, green, segments=8),
    k.tube((-0.9, 2.7, 0.1), (-0.9, 3.9, 0.1), 0.24, green, segments=8),
    k.blob((-0.9, 3.9, 0.1), (0.48, 0.34, 0.48), green, segments=8, rings=4),
    k.blob((0.1, 4.88, 0.1), (0.22, 0.14, 0.22), flower, segments=6, rings=3),
]
k.join("Cactus", parts)
k.export(out)
