"""Where the content tools read and write: the project's content/ folder, or the folder named by
SKYSHIFT_CONTENT (tools/build_content.sh builds a fresh copy that way). Paths are relative to it."""
import json
import os
from pathlib import Path

ROOT = Path(os.environ.get("SKYSHIFT_CONTENT") or Path(__file__).resolve().parent.parent / "content")


def path(rel):
    return ROOT / rel


def read_json(rel):
    return json.loads(path(rel).read_text())


def write_bytes(rel, data):
    target = path(rel)
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(data)


def write_json(rel, obj):
    """One-space indentation, as every content file has, and a final newline."""
    write_bytes(rel, (json.dumps(obj, indent=1, ensure_ascii=False) + "\n").encode())
