#!/usr/bin/env python3
"""Writes every level from its description (tools/levels/<location>.py) with the shared kit:
model files of the merged geometry and the props, level templates and scenes, under assets/.

    tools/levels/build.py           # write
    tools/levels/build.py --check   # exit 1 and name the files that differ from what would be written

docs/levels.md describes the description format and the kit."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import classes
import farm
import kit
import levelkit
import mansion
import towers

# Classes the levels place whose code is not in the game yet: their components are left out of the
# written files until they are (a template with an unknown class would not load at all). Take a
# name off once its class is registered; --check says which ones are.
PENDING = {
}


def mansion_files():
    L = mansion.build()
    files = {}
    # set-specific pieces first, so the shared estate does not take them
    files[mansion.TEMPLATE_ROOT + '/Achiv0/Game0.tpl.json'] = mansion.achiv0(L)
    files[mansion.TEMPLATE_ROOT + '/Achiv2/Game0.tpl.json'] = mansion.achiv2(L)
    files[mansion.ESTATE + '.tpl.json'] = mansion.estate_template(L)
    lawn, scene = mansion.lobby_scene()
    files['Levels/Mansion/Lawn.model.json'] = lawn
    files['Scenes/Lobby.scene.json'] = scene
    # for the end-to-end tests: the scene with a level already in, as the loader would put it
    for tag in ('Achiv0', 'Achiv2'):
        objs = [o for o in scene['objects'] if o['name'] != 'LoadLevel']
        objs.append({'name': 'Level', 'template': f'{mansion.TEMPLATE_ROOT}/{tag}/Game0'})
        files[f'tests/e2e/assets/Scenes/Lobby{tag}.scene.json'] = dict(scene, objects=objs)
    files.update(L.files)
    return files


# Folders whose every file this tool writes: a file it no longer writes is removed (or, with
# --check, named).
OWNED = ['Levels/Mansion', 'Levels/Towers', 'Props/Furniture', 'Props/Vehicles', 'Props/Gate', 'Props/Shop', 'Props/Bunker',
         'Props/Ladder', 'Levels/Farm', 'Props/Farm']


def orphans(files):
    out = []
    for folder in OWNED:
        for d, _, names in os.walk(os.path.join(levelkit.ASSETS, folder)):
            for n in names:
                rel = os.path.relpath(os.path.join(d, n), levelkit.ASSETS)
                if rel not in files:
                    out.append(rel)
    return sorted(out)


# One function per location: it returns {path under assets/ (or tests/...): document}.
LOCATIONS = [mansion_files, towers.towers_files, farm.farm_files]


def all_files():
    files = {}
    for location in LOCATIONS:
        files.update(location())
    for path, m in kit.used_models().items():
        files[path + '.model.json'] = m.document()
    return files


def main():
    check = '--check' in sys.argv[1:]
    files = all_files()
    known = classes.scan()
    bad, dropped = [], set()
    for path, doc in files.items():
        if path.endswith(('.tpl.json', '.scene.json')):
            dropped |= classes.drop_pending(doc, PENDING)
            bad += classes.problems(doc, known, path)
    for b in bad:
        print('tools/levels/build.py:', b)
    arrived = sorted(c for c in dropped if known.known(c))
    if arrived:
        print('tools/levels/build.py: in the game now, take off PENDING:', ', '.join(arrived))
    if dropped and not check:
        print('tools/levels/build.py: left out until their code lands:', ', '.join(sorted(dropped - set(arrived))))
    stale = levelkit.write_all(files, check)
    for rel in orphans(files):
        if check:
            stale.append(rel + ' (no longer written)')
        else:
            os.remove(os.path.join(levelkit.ASSETS, rel))
    if check and stale:
        print('tools/levels/build.py: out of date (run it to rewrite):', *stale, sep='\n  ')
    return 1 if bad or (check and stale) else 0


if __name__ == '__main__':
    sys.exit(main())
