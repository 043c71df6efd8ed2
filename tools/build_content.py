#!/usr/bin/env python3
"""Rebuilds every generated file of content/ from the tools that own them (tools/README.md has
the table), one tool at a time in the order of TOOLS, and checks that each writes exactly the
files it owns and nothing else: no hand-edited file, none of another tool's.

    tools/build_content.sh              # rebuild content/ in place
    tools/build_content.sh --into DIR   # a fresh copy: content/'s hand-edited files, then the tools' output
    tools/build_content.sh --check      # a fresh copy in a scratch folder, compared with content/

The models (tools/models/NAME.py, one script per file content/models/NAME.glb; the *_kit.py
files there are their shared parts) are made by Blender; where it is not installed they are
skipped with a message, and a fresh copy takes the committed models.

Exits 1 when a tool fails or writes other files than it owns, 2 on a bad command line."""
import argparse
import filecmp
import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

TOOLS_DIR = Path(__file__).resolve().parent
PROJECT = TOOLS_DIR.parent
CONTENT = PROJECT / "content"

# (tool, the files of content/ it owns whole). A tool reads only hand-edited files and the
# files of the tools before it.
TOOLS = [
    ("make_textures.py", ["textures/grass.png", "textures/road.png", "textures/water.png", "textures/checker.png"]),
    ("make_terrain_textures.py", ["textures/terrain/*.png"]),
    ("make_sounds.py", ["audio/*.wav"]),
    ("promo_sample.py", ["promo/sample/*", "pictures/promo/builtin_racer.png"]),
    ("mission_looks.py", ["templates/missions/looks/*.json", "templates/missions/RankPanel.json",
                          "textures/star.png", "textures/coin.png"]),
    ("checkpoint_course.py", ["templates/missions/CheckpointRoute.json", "templates/missions/SkyRings.json",
                              "templates/missions/FinalCourse.json"]),
    ("passenger_course.py", ["templates/missions/PassengerRoute.json", "templates/missions/PassengerAcrossWater.json"]),
    ("race_course.py", ["templates/missions/RaceCourse.json", "templates/missions/RaceCourseLong.json"]),
    ("chase_course.py", ["templates/missions/ChaseCourse.json", "templates/missions/ChaseInvestigation.json"]),
    ("objective_course.py", ["templates/missions/ObjectiveCourse.json"]),
    ("make_vehicles.py", ["templates/vehicles/Bike*.json"]),
    ("make_levels.py", ["templates/levels/*.json"]),
    ("make_world.py", ["terrains/gameplay.json", "terrains/world_height.png", "terrains/world_paint.png",
                       "templates/world/World.json", "templates/world/*Scenery.json", "templates/play/WorldBorders.json"]),
]

# The scripts of tools/ that are no content tools: shared parts and the package's files (dist/).
NOT_CONTENT_TOOLS = {"build_content.py", "content_files.py", "looks.py", "vehicle_models.py", "world_scenery.py", "make_icons.py", "make_package_files.py"}


class Tool:
    def __init__(self, script, owns, blender=False):
        self.script, self.owns, self.blender = script, owns, blender

    @property
    def name(self):
        return str(self.script.relative_to(PROJECT))

    def owns_file(self, rel):
        return any(fnmatch.fnmatchcase(rel, pattern) for pattern in self.owns)

    def command(self, content):
        if self.blender:
            return ["blender", "--background", "--factory-startup", "--python", str(self.script), "--",
                    str(content / self.owns[0])]
        return [sys.executable, str(self.script)]


def tools():
    found = [Tool(TOOLS_DIR / script, owns) for script, owns in TOOLS]
    models = TOOLS_DIR / "models"
    for script in sorted(models.glob("*.py")) if models.is_dir() else []:
        if not script.stem.endswith("_kit"):
            found.append(Tool(script, [f"models/{script.stem}.glb"], blender=True))
    return found


def files(root):
    return {str(p.relative_to(root)) for p in root.rglob("*") if p.is_file()}


def snapshot(root):
    """Each file's change time, size and inode: a file written again, even with the same bytes, shows."""
    out = {}
    for rel in files(root):
        st = (root / rel).stat()
        out[rel] = (st.st_mtime_ns, st.st_ctime_ns, st.st_size, st.st_ino)
    return out


def hand_edited(all_tools):
    return sorted(rel for rel in files(CONTENT) if not any(t.owns_file(rel) for t in all_tools))


def build(content, all_tools, fresh):
    """Runs every tool into `content`; returns the problems found, one line each."""
    problems = []
    listed = {script for script, _ in TOOLS} | NOT_CONTENT_TOOLS
    for script in sorted(p.name for p in TOOLS_DIR.glob("*.py")):
        if script not in listed:
            problems.append(f"tools/{script} is in no line of TOOLS in tools/build_content.py: a content tool owns "
                            "its files whole and is listed there (tools/README.md)")
    # Blender's glTF exporter needs the system Python's numpy.
    has_blender = shutil.which("blender") is not None and subprocess.run(
        ["/usr/bin/python3", "-c", "import numpy"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    env = dict(os.environ, SKYSHIFT_CONTENT=str(content), PYTHONDONTWRITEBYTECODE="1")  # no __pycache__ in tools/
    for tool in all_tools:
        if tool.blender and not has_blender:
            print(f"{tool.name}: skipped, Blender (with python3-numpy) is not installed (the committed {', '.join(tool.owns)} stays)")
            if fresh:
                for rel in files(CONTENT):
                    if tool.owns_file(rel):
                        (content / rel).parent.mkdir(parents=True, exist_ok=True)
                        shutil.copy2(CONTENT / rel, content / rel)
            continue
        if tool.blender:
            (content / tool.owns[0]).parent.mkdir(parents=True, exist_ok=True)
        # Blender's exporter reorders a model's vertices from run to run: a model that comes out the
        # same as drawn keeps its committed bytes, so a rebuild changes no file it need not.
        committed = {rel: (CONTENT / rel).read_bytes() for rel in files(CONTENT) if tool.blender and tool.owns_file(rel)}
        before = snapshot(content)
        # Blender's Python takes the first python3 on PATH for its home: the system's, not a pyenv one.
        tool_env = dict(env, PATH="/usr/bin:/bin") if tool.blender else env
        run = subprocess.run(tool.command(content), cwd=PROJECT, env=tool_env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            problems.append(f"{tool.name} failed (exit {run.returncode}): {run.stderr.strip()}")
            continue
        for rel, data in committed.items():
            made = content / rel
            if made.is_file() and made.read_bytes() != data:
                kept = Path(tempfile.mkdtemp()) / Path(rel).name
                kept.write_bytes(data)
                if same_model(kept, made):
                    made.write_bytes(data)
                shutil.rmtree(kept.parent)
        after = snapshot(content)
        written = {rel for rel, stamp in after.items() if before.get(rel) != stamp}
        for rel in sorted(set(before) - set(after)):
            problems.append(f"{tool.name} deleted content/{rel}")
        for rel in sorted(written):
            if not tool.owns_file(rel):
                owner = next((t.name for t in all_tools if t.owns_file(rel)), "hand-edited (no tool owns it)")
                problems.append(f"{tool.name} wrote content/{rel}, which is not its file: {owner}")
        for pattern in tool.owns:
            if not any(fnmatch.fnmatchcase(rel, pattern) for rel in written):
                problems.append(f"{tool.name} wrote no content/{pattern}")
        for rel in sorted(files(CONTENT) | set(after)):
            if tool.owns_file(rel) and rel not in written:
                problems.append(f"content/{rel} is {tool.name}'s, which no longer writes it: delete it")
    return problems


def compare(made, problems):
    for rel in sorted(files(CONTENT) | files(made)):
        if not (made / rel).is_file():
            problems.append(f"content/{rel} is missing from the fresh build")
        elif not (CONTENT / rel).is_file():
            problems.append(f"content/{rel} is made by the tools but not in content/")
        elif not filecmp.cmp(CONTENT / rel, made / rel, shallow=False) and not same_model(CONTENT / rel, made / rel):
            problems.append(f"content/{rel} differs from what its tool writes")


def same_model(a, b):
    """Blender's exporter does not keep the order of vertices from run to run: models compare as drawn."""
    if a.suffix != ".glb":
        return False
    return subprocess.run([sys.executable, str(PROJECT / "tests" / "models" / "same_model.py"), str(a), str(b)],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--into", metavar="DIR", type=Path, help="build a fresh copy of content/ into DIR (empty or new)")
    where.add_argument("--check", action="store_true", help="build a fresh copy and compare it with content/")
    where.add_argument("--list", action="store_true", help="print each tool and the files it owns")
    args = parser.parse_args()
    all_tools = tools()
    if args.list:
        for tool in all_tools:
            print(f"{tool.name}: {' '.join(tool.owns)}")
        print("hand-edited: " + " ".join(hand_edited(all_tools)))
        return 0
    scratch = None
    if args.check:
        scratch = tempfile.TemporaryDirectory(prefix="skyshift-content-")
        target = Path(scratch.name)
    else:
        target = args.into.resolve() if args.into else CONTENT
    fresh = target != CONTENT
    if fresh:
        if target.exists() and any(target.iterdir()):
            print(f"{sys.argv[0]}: {target} is not empty", file=sys.stderr)
            return 2
        for rel in hand_edited(all_tools):
            (target / rel).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(CONTENT / rel, target / rel)
    problems = build(target, all_tools, fresh)
    if args.check:
        compare(target, problems)
        scratch.cleanup()
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
