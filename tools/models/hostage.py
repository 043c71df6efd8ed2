"""The hostage to rescue: a person in bright orange with both arms up, waving for help, a rope
wound round the middle. One node, "Hostage", with its origin between the feet."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model_kit as k
import person_kit as person

out = k.start()
m = person.clothes(top=(1.0, 0.5, 0.1), trousers=(0.95, 0.45, 0.1), shoes=(0.25, 0.18, 0.1), hair=(0.55, 0.35, 0.15),
                   skin=(0.72, 0.52, 0.38))
rope = k.material("Rope", (0.72, 0.56, 0.32), roughness=0.95)

parts = person.body(m, pose={
    "arm_left": ((-0.4, 1.7, 0.04), (-0.5, 1.98, 0.06)),
    "arm_right": ((0.4, 1.7, 0.04), (0.5, 1.98, 0.06)),
})
for y in (1.02, 1.1, 1.18):
    parts.append(k.tube((0, y, 0), (0, y + 0.035, 0), 0.265, rope, segments=20))
parts.append(k.tube((0.2, 1.06, 0.12), (0.3, 0.7, 0.2), 0.02, rope))                            # the loose end
k.join("Hostage", parts)
k.export(out)
