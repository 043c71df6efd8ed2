"""The passenger waiting for a ride: a traveller in a yellow rain jacket and jeans with a
rucksack, the right arm up to hail the rider and a wheeled suitcase at the left hand. One node,
"Passenger", with its origin between the feet."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k
import person_kit as person

out = k.start()
m = person.clothes(top=(0.98, 0.78, 0.12), trousers=(0.16, 0.24, 0.48), shoes=(0.92, 0.92, 0.9), hair=(0.35, 0.2, 0.08))
pack = k.material("Rucksack", (0.15, 0.45, 0.3), roughness=0.8)
case = k.material("Suitcase", (0.75, 0.12, 0.15), metallic=0.1, roughness=0.35)
metal = k.material("Metal", (0.6, 0.6, 0.62), metallic=0.9, roughness=0.3)
black = k.material("Black", (0.04, 0.04, 0.05), roughness=0.6)

parts = person.body(m, pose={
    "arm_right": ((0.36, 1.66, 0.04), (0.4, 1.95, 0.08)),     # hailing
    "arm_left": ((-0.3, 1.14, 0.0), (-0.36, 0.9, 0.02)),      # holding the suitcase's handle
})
parts += [k.rounded((0, 1.25, -0.2), (0.36, 0.44, 0.18), pack),                  # rucksack
          k.rounded((0, 1.1, -0.3), (0.3, 0.16, 0.08), pack),                    # its front pocket
          k.tube((-0.14, 1.46, -0.12), (-0.16, 1.05, 0.13), 0.025, pack), k.tube((0.14, 1.46, -0.12), (0.16, 1.05, 0.13), 0.025, pack)]
parts += [k.rounded((-0.48, 0.37, 0.05), (0.2, 0.62, 0.42), case, bevel=0.04),   # suitcase on its wheels
          k.tube((-0.43, 0.68, 0.05), (-0.39, 0.9, 0.03), 0.012, metal), k.tube((-0.53, 0.68, 0.05), (-0.39, 0.9, 0.03), 0.012, metal),
          k.disc((-0.48, 0.04, -0.13), 0.04, 0.05, black), k.disc((-0.48, 0.04, 0.23), 0.04, 0.05, black),
          k.box((-0.38, 0.37, 0.05), (0.01, 0.6, 0.06), metal)]
k.join("Passenger", parts)
k.export(out)
