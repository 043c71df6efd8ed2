"""A police officer at a road block: navy uniform under a high-visibility vest with silver
bands, a peaked cap with a badge, a duty belt with a radio, the right hand up to stop the
thief. One node, "Police", with its origin between the feet."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k
import person_kit as person

out = k.start()
navy = (0.08, 0.11, 0.28)
m = person.clothes(top=navy, trousers=(0.05, 0.06, 0.12), shoes=(0.03, 0.03, 0.03), hair=(0.12, 0.08, 0.05))
vest = k.material("Vest", (0.85, 1.0, 0.1), roughness=0.6, emission=(0.2, 0.25, 0.0))
silver = k.material("Reflective", (0.85, 0.85, 0.9), metallic=0.7, roughness=0.2, emission=(0.15, 0.15, 0.17))
cap = k.material("Cap", navy, roughness=0.5)
peak = k.material("Peak", (0.02, 0.02, 0.03), metallic=0.3, roughness=0.15)
badge = k.material("Badge", (1.0, 0.82, 0.25), metallic=1.0, roughness=0.2, emission=(0.3, 0.22, 0.0))
belt = k.material("Belt", (0.03, 0.03, 0.03), roughness=0.4)
check = k.material("CapBand", (1, 1, 1), roughness=0.5,
                   texture=("cap_band", 32, lambda u, v: (1, 1, 1, 1) if (int(u * 8) + int(v * 2)) % 2 else (0.05, 0.07, 0.2, 1)))

parts = person.body(m, pose={
    "arm_right": ((0.32, 1.5, 0.26), (0.33, 1.78, 0.36)),    # palm out: stop
    "arm_left": ((-0.28, 1.14, 0.04), (-0.2, 0.98, 0.16)),   # at the radio
})
parts += [k.rounded((0, 1.24, 0.01), (0.47, 0.44, 0.29), vest),                                  # vest
          k.box((0, 1.17, 0.0), (0.48, 0.04, 0.3), silver), k.box((0, 1.33, 0.0), (0.48, 0.04, 0.3), silver),
          k.box((0, 1.0, 0.0), (0.4, 0.06, 0.25), belt),                                         # duty belt
          k.rounded((-0.17, 1.38, 0.15), (0.07, 0.12, 0.05), belt),                              # radio on the vest
          k.tube((0.12, 1.38, 0.145), (0.12, 1.38, 0.16), 0.035, badge, segments=12)]
parts += [k.tube((0, 1.79, 0.02), (0, 1.88, 0.02), 0.15, cap, segments=20),                     # cap
          k.tube((0, 1.76, 0.02), (0, 1.8, 0.02), 0.135, check, segments=20),                    # its chequered band
          k.box((0, 1.77, 0.16), (0.22, 0.02, 0.12), peak, rotation=(12, 0, 0), bevel=0.01),     # peak
          k.tube((0, 1.83, 0.165), (0, 1.83, 0.175), 0.03, badge, segments=12)]
k.join("Police", parts)
k.export(out)
