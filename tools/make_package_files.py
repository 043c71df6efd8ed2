#!/usr/bin/env python3
"""Writes the files that describe the installed game to the desktop and to Debian, from the
README and the version in CMakeLists.txt:

- dist/com.orvane.skyshift.metainfo.xml: the AppStream metainfo, listing the README's
  screenshots (the game's screens; not the spectrogram of the recorded mix);
- dist/skyshift.6: the manual page, its options taken from the README's command-line table;
- dist/changelog.Debian: the package's change log, one entry per release below.

    tools/make_package_files.py [OUTPUT_FOLDER]    # default: dist/

A new version in CMakeLists.txt needs its entry in RELEASES first.
"""
import datetime
import email.utils
import html
import os
import re
import sys
import textwrap

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
APP_ID = "com.orvane.skyshift"
MAINTAINER = "Skyshift maintainers <skyshift@orvane.example>"
HOMEPAGE = "https://play.google.com/store/apps/details?id=com.orvane.skyshift"
# Where the README's screenshots are published; AppStream takes only web addresses.
SCREENSHOT_BASE = "https://orvane.example/skyshift/screenshots/"
DEFAULT_SCREENSHOT = "autopilot-flight.png"
NOT_SCREENS = {"mix-level1.png"}  # a spectrogram of a recording

# (version, date, what changed), newest first.
RELEASES = [
    ("0.1", "2027-01-03", ["First release for Linux: ten career levels, free ride, the showroom's ten vehicles, "
                           "the autopilot, installed from a Debian package with its desktop entry."]),
]

SUMMARY = "Ride a motorbike that opens its wings and flies"
DESCRIPTION = [
    "Skyshift is a single-player 3D game: ride a motorbike that opens its wings and flies. Ten career "
    "levels carry passengers across a lake, race riders over laps, chase a thief to the police roadblock, "
    "thread rings in the sky and work through objectives; free ride opens the whole map, with coins that "
    "come back every few seconds.",
    "Coins unlock the showroom's ten vehicles. The game plays with the keyboard, the mouse or touch, "
    "or a gamepad, and can play its levels by itself (the autopilot).",
]


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def project_version():
    match = re.search(r"project\(skyshift VERSION ([0-9][0-9.]*)", read("CMakeLists.txt"))
    if not match:
        sys.exit("make_package_files: no 'project(skyshift VERSION ...)' in CMakeLists.txt")
    return match.group(1)


def readme_screenshots(readme):
    """(caption, file name) of each screenshot, in the README's order."""
    shots = []
    for caption, path in re.findall(r"!\[([^\]]*)\]\(docs/screenshots/([^)]+)\)", readme):
        if path not in NOT_SCREENS and all(path != p for _, p in shots):
            shots.append((caption[:1].upper() + caption[1:], path))
    default = [s for s in shots if s[1] == DEFAULT_SCREENSHOT]
    return default + [s for s in shots if s[1] != DEFAULT_SCREENSHOT]


def metainfo(readme, version):
    if version != RELEASES[0][0]:
        sys.exit(f"make_package_files: version {version} of CMakeLists.txt has no entry in RELEASES")
    x = html.escape
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Written by tools/make_package_files.py from the README. -->',
             '<component type="desktop-application">',
             f'  <id>{APP_ID}</id>',
             '  <metadata_license>CC0-1.0</metadata_license>',
             '  <project_license>LicenseRef-proprietary</project_license>',
             '  <name>Skyshift</name>',
             f'  <summary>{x(SUMMARY)}</summary>',
             '  <developer_name>Orvane</developer_name>',
             '  <description>']
    lines += [f'    <p>{x(p)}</p>' for p in DESCRIPTION]
    lines += ['  </description>',
              f'  <launchable type="desktop-id">{APP_ID}.desktop</launchable>',
              f'  <url type="homepage">{x(HOMEPAGE)}</url>',
              '  <provides>',
              '    <binary>skyshift</binary>',
              '  </provides>',
              '  <recommends>',
              '    <control>keyboard</control>',
              '    <control>pointing</control>',
              '    <control>gamepad</control>',
              '  </recommends>',
              '  <content_rating type="oars-1.1">',
              '    <content_attribute id="violence-cartoon">mild</content_attribute>',
              '    <content_attribute id="money-advertising">moderate</content_attribute>',
              '    <content_attribute id="social-info">mild</content_attribute>',
              '  </content_rating>',
              '  <screenshots>']
    for i, (caption, path) in enumerate(readme_screenshots(readme)):
        kind = ' type="default"' if i == 0 else ''
        lines += [f'    <screenshot{kind}>',
                  f'      <caption>{x(caption)}</caption>',
                  f'      <image>{x(SCREENSHOT_BASE + path)}</image>',
                  '    </screenshot>']
    lines += ['  </screenshots>', '  <releases>']
    for number, date, changes in RELEASES:
        lines += [f'    <release version="{number}" date="{date}">',
                  '      <description>']
        lines += [f'        <p>{x(c)}</p>' for c in changes]
        lines += ['      </description>', '    </release>']
    lines += ['  </releases>', '</component>']
    return "\n".join(lines) + "\n"


def roff_text(text):
    """Markdown of a README table cell as man page text."""
    text = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", text)
    text = text.replace("\\", "\\e")
    parts = re.split(r"`([^`]*)`", text)
    out = []
    for i, part in enumerate(parts):
        part = part.replace("-", "\\-")
        out.append(f"\\fB{part}\\fR" if i % 2 else part)
    return "".join(out)


def roff_option(cell):
    """`--width W` / `--height H` as bold option names and italic arguments."""
    def one(code):
        words = code.split(" ")
        name = "\\fB" + words[0].replace("-", "\\-") + "\\fR"
        return " ".join([name] + ["\\fI" + w.replace("-", "\\-") + "\\fR" for w in words[1:]])
    return re.sub(r"`([^`]*)`", lambda m: one(m.group(1)), cell).replace(" / ", ", ")


def readme_options(readme):
    section = readme.split("## Command line", 1)[1].split("\n## ", 1)[0]
    rows = []
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) == 2 and cells[0].startswith("`--"):
            rows.append(cells)
    if not rows:
        sys.exit("make_package_files: no option table under '## Command line' in README.md")
    return rows


def readme_exit_codes(readme):
    match = re.search(r"Exit codes: (.*?)\. Errors", readme, re.S)
    if not match:
        sys.exit("make_package_files: no 'Exit codes: ...' sentence in README.md")
    return " ".join(match.group(1).split())


def manpage(readme, version):
    date = RELEASES[0][1]
    lines = ['.\\" Written by tools/make_package_files.py from the README.',
             f'.TH SKYSHIFT 6 "{date}" "skyshift {version}" "Games"',
             '.SH NAME',
             'skyshift \\- ride a motorbike that opens its wings and flies',
             '.SH SYNOPSIS',
             '.B skyshift',
             '[\\fB\\-\\-headless\\fR] [\\fIoptions\\fR]',
             '.SH DESCRIPTION']
    for paragraph in DESCRIPTION:
        lines += ['.PP', roff_text(paragraph)]
    lines += ['.PP',
              'Without options the game opens its window on the splash, then the menu. With '
              '\\fB\\-\\-headless\\fR it runs without window or sound as fast as the machine allows, '
              'for scripted runs, tests and the autopilot.',
              '.SH OPTIONS']
    for option, meaning in readme_options(readme):
        lines += ['.TP', roff_option(option), roff_text(meaning[:1].upper() + meaning[1:]) + "."]
    lines += ['.SH EXIT STATUS', roff_text(readme_exit_codes(readme)) + ".",
              'Errors go to standard error on one line that says what and where.',
              '.SH ENVIRONMENT',
              '.TP', '.B SKYSHIFT_DATA_DIR', 'The data folder when \\fB\\-\\-data\\-dir\\fR is not given.',
              '.TP', '.B XDG_DATA_HOME', 'The data folder is \\fI$XDG_DATA_HOME/skyshift\\fR when neither of the above is set.',
              '.TP', '.B XDG_DATA_DIRS',
              'Folders searched for \\fIskyshift/content\\fR when the content is not beside the program or in its prefix.',
              '.SH FILES',
              '.TP', '.I ~/.local/share/skyshift/',
              'The stored progress (\\fIprefs.sqlite\\fR), the log (\\fIskyshift.log\\fR) and the analytics events (\\fIanalytics.jsonl\\fR).',
              '.TP', '.I /usr/games/skyshift',
              'The program; its content is found from where it is installed.',
              '.TP', '.I /usr/share/skyshift/content/',
              'The scenes, templates and assets of the installed game.',
              '.SH EXAMPLES',
              'Let the game play career level 7 in the window:',
              '.PP', '.RS',
              'skyshift \\-\\-scene "For AI Testing" \\-\\-set Mode=CareerMode \\-\\-set LEVEL=7 \\-\\-autopilot',
              '.RE',
              '.PP',
              'Ten headless frames of level 2, the final state on standard output:',
              '.PP', '.RS',
              'skyshift \\-\\-headless \\-\\-seed 1 \\-\\-scene "For AI Testing" \\-\\-set LEVEL=2 \\-\\-frames 10 \\-\\-dump \\-',
              '.RE']
    return "\n".join(lines) + "\n"


def changelog():
    entries = []
    for number, date, changes in RELEASES:
        when = datetime.datetime.fromisoformat(date).replace(hour=12, tzinfo=datetime.timezone.utc)
        entries.append(f"skyshift ({number}-1) unstable; urgency=medium\n\n" +
                       "".join(textwrap.fill(c, 78, initial_indent="  * ", subsequent_indent="    ") + "\n"
                               for c in changes) +
                       f"\n -- {MAINTAINER}  {email.utils.format_datetime(when)}\n")
    return "\n".join(entries)


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "dist")
    readme = read("README.md")
    version = project_version()
    write(folder, APP_ID + ".metainfo.xml", metainfo(readme, version))
    write(folder, "skyshift.6", manpage(readme, version))
    write(folder, "changelog.Debian", changelog())


if __name__ == "__main__":
    main()
