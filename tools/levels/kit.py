"""The shared pieces every level places by name: vehicles, doors, locks, windows and gates,
containers, the bunker kit, bots, triggers and staging helpers. Each function returns a template
node; the models they use are written once under assets/Props/ (see `used_models`).

Behaviour classes and their fields are the game's own names (game/items, game/levels, ...)."""
import math

from levelkit import Model, node, comp, ref, box_collider, renderer, r3, yaw_vec

MODELS = {}


def model(m):
    MODELS[m.path] = m
    return m


def used_models():
    return dict(MODELS)


# ---- models --------------------------------------------------------------------------------------

WOOD = 'Materials/planks'
M = {'wood': WOOD, 'dark': 'Materials/metal_dark', 'metal': 'Materials/metal', 'fabric': 'Materials/fabric',
     'glass': 'Materials/glass', 'rust': 'Materials/rust', 'brass': {'color': '#b08d3c'}}


PANE_NOTE = 'doors, locks and windows are the templates of tools/props (Props/Doors/...)'


def furniture(path, comment, mats, boxes, shapes=()):
    m = Model(path, comment, mats)
    for (mat, size, pos) in boxes:
        m.box(mat, size, pos)
    for s in shapes:
        m.parts.append(dict(s))
    return model(m)


F = 'Props/Furniture/'
WARDROBE = furniture(F + 'Wardrobe', 'a tall wardrobe with slatted doors, facing -z',
                     {'wood': {'surface': 'planks', 'color': '#6a4428'}, 'dark': {'color': '#2a1c12'}},
                     [('wood', [1.2, 2.1, 0.6], [0, 1.05, 0]), ('wood', [1.3, 0.08, 0.66], [0, 2.12, 0])] +
                     [('dark', [0.5, 0.03, 0.02], [x, 0.5 + 0.12 * i, -0.31]) for x in (-0.28, 0.28) for i in range(10)])
CABINET = furniture(F + 'Cabinet', 'a steel filing cabinet with three drawers, facing -z',
                    {'metal': {'surface': 'metal', 'color': '#7f8a86'}, 'dark': M['dark']},
                    [('metal', [0.5, 1.3, 0.6], [0, 0.65, 0])] +
                    [('dark', [0.18, 0.03, 0.03], [0, 0.3 + 0.4 * i, -0.31]) for i in range(3)])
SIDEBOARD = furniture(F + 'Sideboard', 'a low sideboard with two doors, facing -z',
                      {'wood': {'surface': 'planks', 'color': '#5b3a24'}, 'brass': M['brass']},
                      [('wood', [1.6, 0.85, 0.5], [0, 0.425, 0]), ('wood', [1.7, 0.05, 0.55], [0, 0.87, 0])] +
                      [('brass', [0.04, 0.1, 0.02], [x, 0.55, -0.26]) for x in (-0.05, 0.05)])
CHINA = furniture(F + 'ChinaCabinet', 'a glass-fronted china cabinet, facing -z',
                  {'wood': {'surface': 'planks', 'color': '#4e321f'}, 'glass': M['glass'], 'plate': {'color': '#e8e4da'}},
                  [('wood', [1.4, 0.9, 0.5], [0, 0.45, 0]), ('wood', [1.4, 1.1, 0.35], [0, 1.45, 0.07]),
                   ('glass', [1.3, 1.0, 0.02], [0, 1.45, -0.11])] +
                  [('plate', [0.2, 0.2, 0.02], [x, 1.3 + 0.4 * j, 0.15]) for x in (-0.4, 0, 0.4) for j in (0, 1)])
DRAWERS = furniture(F + 'Drawers', 'a chest of drawers, facing -z',
                    {'wood': {'surface': 'planks', 'color': '#7a5232'}, 'brass': M['brass']},
                    [('wood', [1.0, 1.0, 0.5], [0, 0.5, 0])] + [('brass', [0.12, 0.03, 0.03], [0, 0.2 + 0.28 * i, -0.26]) for i in range(3)])
DESK = furniture(F + 'Desk', 'a writing desk with a drawer block, facing -z',
                 {'wood': {'surface': 'planks', 'color': '#5e3d22'}, 'green': {'color': '#2f4a34'}},
                 [('wood', [1.4, 0.05, 0.7], [0, 0.76, 0]), ('green', [0.9, 0.01, 0.5], [0, 0.79, 0]),
                  ('wood', [0.45, 0.74, 0.66], [0.45, 0.37, 0]), ('wood', [0.05, 0.74, 0.66], [-0.66, 0.37, 0])])
CRATE = furniture(F + 'Crate', 'a wooden crate', {'wood': {'surface': 'planks', 'color': '#8a6a44'}},
                  [('wood', [0.8, 0.6, 0.6], [0, 0.3, 0]), ('wood', [0.84, 0.06, 0.64], [0, 0.3, 0])])
TOOLBOX = furniture(F + 'Toolbox', 'a red toolbox on a bench', {'red': {'color': '#8c2a22'}, 'dark': M['dark']},
                    [('red', [0.5, 0.22, 0.24], [0, 0.11, 0]), ('dark', [0.3, 0.03, 0.03], [0, 0.25, 0])])
LOCKER = furniture(F + 'Locker', 'a steel locker, facing -z', {'metal': {'surface': 'metal', 'color': '#56705e'}, 'dark': M['dark']},
                   [('metal', [0.6, 1.9, 0.5], [0, 0.95, 0])] + [('dark', [0.4, 0.02, 0.02], [0, 1.5 + 0.05 * i, -0.26]) for i in range(4)])
CHEST = furniture(F + 'Chest', 'a wooden chest with iron bands', {'wood': {'surface': 'planks', 'color': '#6b4a2a'}, 'dark': M['dark']},
                  [('wood', [1.0, 0.55, 0.6], [0, 0.275, 0]), ('dark', [0.05, 0.57, 0.62], [-0.35, 0.285, 0]),
                   ('dark', [0.05, 0.57, 0.62], [0.35, 0.285, 0])])
BIN = model(Model(F + 'Dustbin', 'a metal dustbin with a lid', {'metal': {'surface': 'metal', 'color': '#6c7370'}, 'dark': M['dark']})
            .add('cylinder', 'metal', [0, 0.45, 0], radius=0.3, height=0.9, segments=16)
            .add('cylinder', 'dark', [0, 0.93, 0], radius=0.32, height=0.06, segments=16))
TOYBOX = furniture(F + 'ToyBox', 'a painted toy box', {'blue': {'color': '#4a6a9a'}, 'yellow': {'color': '#c8a040'}},
                   [('blue', [0.9, 0.5, 0.5], [0, 0.25, 0]), ('yellow', [0.92, 0.06, 0.52], [0, 0.5, 0])])
CUPBOARD = furniture(F + 'Cupboard', 'a kitchen cupboard, facing -z', {'wood': {'surface': 'planks', 'color': '#8a7a5a'}, 'top': {'color': '#3a3a38'}},
                     [('wood', [1.0, 0.9, 0.6], [0, 0.45, 0]), ('top', [1.04, 0.04, 0.64], [0, 0.92, 0]), ('wood', [1.0, 0.8, 0.35], [0, 1.8, 0.12])])
GUNCAB = furniture(F + 'GunCabinet', 'a glass-fronted gun cabinet, facing -z', {'wood': {'surface': 'planks', 'color': '#3e2616'}, 'glass': M['glass'], 'dark': M['dark']},
                   [('wood', [0.9, 1.9, 0.4], [0, 0.95, 0]), ('glass', [0.8, 1.4, 0.02], [0, 1.15, -0.21]), ('dark', [0.06, 1.1, 0.05], [-0.2, 1.1, -0.05]), ('dark', [0.06, 1.1, 0.05], [0.2, 1.1, -0.05])])
SHELF = furniture(F + 'Shelf', 'a plank shelf unit, facing -z', {'wood': {'surface': 'planks', 'color': '#7a6040'}},
                  [('wood', [1.2, 0.04, 0.4], [0, 0.3 + 0.5 * i, 0]) for i in range(4)] +
                  [('wood', [0.04, 1.9, 0.4], [x, 0.95, 0]) for x in (-0.58, 0.58)])
PEWBOX = furniture(F + 'PewBox', 'a pew with a box seat, facing -z', {'wood': {'surface': 'planks', 'color': '#4a3020'}},
                   [('wood', [2.4, 0.45, 0.5], [0, 0.225, 0]), ('wood', [2.4, 0.6, 0.06], [0, 0.75, 0.22])])
TARPBOX = furniture(F + 'TarpBox', 'a box under a green tarpaulin', {'tarp': {'surface': 'fabric', 'color': '#3d5236'}},
                    [('tarp', [1.0, 0.6, 0.8], [0, 0.3, 0])])
SEEDCHEST = furniture(F + 'SeedChest', 'a seed chest', {'wood': {'surface': 'planks', 'color': '#9a8058'}},
                      [('wood', [0.9, 0.5, 0.5], [0, 0.25, 0])])
BENCHCHEST = furniture(F + 'BenchChest', 'a bench with a chest seat', {'wood': {'surface': 'planks', 'color': '#b0b0a8'}},
                       [('wood', [1.6, 0.45, 0.5], [0, 0.225, 0]), ('wood', [1.6, 0.5, 0.05], [0, 0.7, 0.23])])
VESTRY = furniture(F + 'VestryChest', 'a dark vestry chest', {'wood': {'surface': 'planks', 'color': '#3a2418'}, 'brass': M['brass']},
                   [('wood', [1.1, 0.6, 0.55], [0, 0.3, 0]), ('brass', [0.1, 0.08, 0.02], [0, 0.45, -0.28])])
POTTING = furniture(F + 'PottingCabinet', 'a tall potting cabinet with slatted doors, facing -z',
                    {'wood': {'surface': 'planks', 'color': '#6e6a50'}, 'dark': {'color': '#23231a'}},
                    [('wood', [1.1, 2.0, 0.6], [0, 1.0, 0])] + [('dark', [0.9, 0.03, 0.02], [0, 0.6 + 0.12 * i, -0.31]) for i in range(9)])
CONFESSIONAL = furniture(F + 'Confessional', 'a confessional booth with a grille, facing -z',
                         {'wood': {'surface': 'planks', 'color': '#3b2617'}, 'dark': {'color': '#120c08'}},
                         [('wood', [1.4, 2.3, 1.2], [0, 1.15, 0]), ('dark', [0.5, 0.5, 0.02], [0, 1.5, -0.61])])
CLOSET = furniture(F + 'Closet', 'a narrow closet with a louvred door, facing -z',
                   {'wood': {'surface': 'planks', 'color': '#5d4a38'}, 'dark': {'color': '#1e1610'}},
                   [('wood', [1.0, 2.1, 0.7], [0, 1.05, 0])] + [('dark', [0.7, 0.03, 0.02], [0, 0.6 + 0.12 * i, -0.36]) for i in range(10)])
PANTRY = furniture(F + 'PantryCupboard', 'a tall pantry cupboard with slats, facing -z',
                   {'wood': {'surface': 'planks', 'color': '#8a7550'}, 'dark': {'color': '#2a2016'}},
                   [('wood', [1.1, 2.1, 0.6], [0, 1.05, 0])] + [('dark', [0.9, 0.03, 0.02], [0, 0.6 + 0.12 * i, -0.31]) for i in range(10)])

# static furniture (merged into the chunk of its room)
BED = furniture(F + 'Bed', 'a double bed, head to +z', {'wood': {'surface': 'planks', 'color': '#5a3a22'}, 'sheet': {'surface': 'fabric', 'color': '#c8c0b0'}, 'cover': {'surface': 'fabric', 'color': '#6a2a2a'}},
                [('wood', [1.7, 0.35, 2.1], [0, 0.25, 0]), ('sheet', [1.6, 0.15, 2.0], [0, 0.5, 0]), ('cover', [1.62, 0.06, 1.3], [0, 0.6, -0.35]),
                 ('wood', [1.7, 1.1, 0.08], [0, 0.55, 1.05]), ('sheet', [0.6, 0.12, 0.35], [-0.4, 0.62, 0.75]), ('sheet', [0.6, 0.12, 0.35], [0.4, 0.62, 0.75])])
COT = furniture(F + 'Cot', 'a child bed with rails', {'wood': {'surface': 'planks', 'color': '#d8d0b8'}, 'sheet': {'surface': 'fabric', 'color': '#a8b8c8'}},
                [('wood', [0.9, 0.3, 1.7], [0, 0.2, 0]), ('sheet', [0.85, 0.12, 1.6], [0, 0.4, 0]), ('wood', [0.9, 0.9, 0.05], [0, 0.45, 0.85])])
TABLE = furniture(F + 'Table', 'a long table', {'wood': {'surface': 'planks', 'color': '#5a3a22'}},
                  [('wood', [2.4, 0.06, 1.0], [0, 0.77, 0])] + [('wood', [0.08, 0.74, 0.08], [x, 0.37, z]) for x in (-1.1, 1.1) for z in (-0.42, 0.42)])
SMALLTABLE = furniture(F + 'KitchenTable', 'a square kitchen table', {'wood': {'surface': 'planks', 'color': '#9a8060'}},
                       [('wood', [1.2, 0.05, 1.2], [0, 0.76, 0])] + [('wood', [0.07, 0.74, 0.07], [x, 0.37, z]) for x in (-0.5, 0.5) for z in (-0.5, 0.5)])
CHAIR = furniture(F + 'Chair', 'a chair, back to +z', {'wood': {'surface': 'planks', 'color': '#5a3a22'}},
                  [('wood', [0.45, 0.05, 0.45], [0, 0.45, 0]), ('wood', [0.45, 0.5, 0.05], [0, 0.72, 0.2])] +
                  [('wood', [0.05, 0.45, 0.05], [x, 0.22, z]) for x in (-0.19, 0.19) for z in (-0.19, 0.19)])
SOFA = furniture(F + 'Sofa', 'a sofa, back to +z', {'fabric': {'surface': 'fabric', 'color': '#4a3a5a'}},
                 [('fabric', [2.2, 0.45, 0.9], [0, 0.225, 0]), ('fabric', [2.2, 0.5, 0.2], [0, 0.7, 0.35]),
                  ('fabric', [0.2, 0.3, 0.9], [-1.0, 0.6, 0]), ('fabric', [0.2, 0.3, 0.9], [1.0, 0.6, 0])])
BOOKCASE = furniture(F + 'Bookcase', 'a bookcase full of books, facing -z',
                     {'wood': {'surface': 'planks', 'color': '#4a2e1a'}, 'red': {'color': '#6a2020'}, 'green': {'color': '#2a4a30'}, 'blue': {'color': '#2a3450'}},
                     [('wood', [1.8, 2.4, 0.4], [0, 1.2, 0.05])] +
                     [(['red', 'green', 'blue'][(i + j) % 3], [0.5, 0.3, 0.25], [-0.6 + 0.6 * i, 0.4 + 0.5 * j, -0.12]) for i in range(3) for j in range(4)])
FIREPLACE = furniture(F + 'Fireplace', 'a stone fireplace with a mantel, facing -z... turned into the room',
                      {'stone': 'Materials/concrete', 'dark': {'color': '#0c0a09'}, 'ember': {'color': '#ff5a20', 'emissive': '#a02a08', 'lit': False}},
                      [('stone', [2.0, 1.2, 0.6], [0, 0.6, 0]), ('stone', [2.4, 0.1, 0.7], [0, 1.25, -0.05]), ('dark', [1.0, 0.8, 0.05], [0, 0.45, -0.31]),
                       ('ember', [0.6, 0.08, 0.3], [0, 0.08, -0.15])])
PEW = furniture(F + 'Pew', 'a church pew, facing -z', {'wood': {'surface': 'planks', 'color': '#4a3020'}},
                [('wood', [2.8, 0.06, 0.45], [0, 0.45, 0]), ('wood', [2.8, 0.55, 0.06], [0, 0.75, 0.22]),
                 ('wood', [0.06, 0.9, 0.5], [-1.38, 0.45, 0]), ('wood', [0.06, 0.9, 0.5], [1.38, 0.45, 0])])
ALTAR = furniture(F + 'Altar', 'an altar with a white cloth', {'stone': 'Materials/concrete', 'cloth': {'surface': 'fabric', 'color': '#d8d4c8'}, 'gold': {'color': '#b89a40'}},
                  [('stone', [2.0, 1.0, 0.8], [0, 0.5, 0]), ('cloth', [2.1, 0.03, 0.9], [0, 1.01, 0]), ('gold', [0.06, 0.6, 0.06], [0, 1.3, 0.2]), ('gold', [0.36, 0.06, 0.06], [0, 1.45, 0.2])])
BENCH = furniture(F + 'Workbench', 'a workbench', {'wood': {'surface': 'planks', 'color': '#7a5a3a'}, 'dark': M['dark']},
                  [('wood', [2.2, 0.08, 0.7], [0, 0.86, 0]), ('wood', [2.1, 0.05, 0.6], [0, 0.25, 0])] +
                  [('dark', [0.07, 0.86, 0.07], [x, 0.43, z]) for x in (-1.0, 1.0) for z in (-0.28, 0.28)])
TYRERACK = furniture(F + 'TyreRack', 'a tyre rack', {'dark': M['dark'], 'tyre': {'color': '#1a1a1c'}},
                     [('dark', [2.0, 0.05, 0.6], [0, y, 0]) for y in (0.05, 0.9)] + [('dark', [0.05, 1.6, 0.05], [x, 0.8, z]) for x in (-0.98, 0.98) for z in (-0.28, 0.28)],
                     [{'shape': 'torus', 'material': 'tyre', 'radius': 0.26, 'tube': 0.1, 'rotation': [90, 0, 0], 'position': [x, 1.26, 0]} for x in (-0.6, 0.0, 0.6)])
BOILER = furniture(F + 'Boiler', 'an old boiler with a glowing fire door', {'rust': 'Materials/rust', 'dark': M['dark'], 'glow': {'color': '#ff6a20', 'emissive': '#ff4a10', 'lit': False}},
                   [('dark', [1.4, 0.2, 1.4], [0, 0.1, 0]), ('glow', [0.4, 0.25, 0.02], [0, 0.55, -0.62])],
                   [{'shape': 'cylinder', 'material': 'rust', 'radius': 0.6, 'height': 1.8, 'position': [0, 1.1, 0], 'segments': 18},
                    {'shape': 'cylinder', 'material': 'dark', 'radius': 0.12, 'height': 1.2, 'position': [0, 2.4, 0.3]}])
WINERACK = furniture(F + 'WineRack', 'a wine rack, facing -z', {'wood': {'surface': 'planks', 'color': '#3a2a1a'}, 'bottle': {'color': '#1a3020'}},
                     [('wood', [2.0, 1.8, 0.4], [0, 0.9, 0.05])] + [('bottle', [0.08, 0.08, 0.3], [-0.8 + 0.2 * i, 0.3 + 0.35 * j, -0.1]) for i in range(9) for j in range(4)])
BARREL = model(Model(F + 'Barrel', 'an oak barrel', {'wood': {'surface': 'planks', 'color': '#6a4a2a'}, 'dark': M['dark']})
               .add('cylinder', 'wood', [0, 0.5, 0], radius=0.35, height=1.0, segments=14)
               .add('torus', 'dark', [0, 0.2, 0], radius=0.355, tube=0.02).add('torus', 'dark', [0, 0.8, 0], radius=0.355, tube=0.02))
WOODPILE = furniture(F + 'Woodpile', 'a stack of split logs', {'wood': {'surface': 'planks', 'color': '#7a5a36'}},
                     [], [{'shape': 'cylinder', 'material': 'wood', 'radius': 0.12, 'height': 2.0, 'rotation': [0, 0, 90], 'segments': 7,
                           'position': [0, 0.12 + 0.22 * j, -0.7 + 0.26 * i + 0.13 * (j % 2)]} for j in range(4) for i in range(6 - j)])
BLOCK = model(Model(F + 'ChoppingBlock', 'a chopping block', {'wood': {'surface': 'planks', 'color': '#8a6a40'}})
              .add('cylinder', 'wood', [0, 0.35, 0], radius=0.3, height=0.7, segments=12))
POTS = furniture(F + 'Pots', 'a potting bench with pots', {'wood': {'surface': 'planks', 'color': '#6e6a50'}, 'pot': {'color': '#9a5a3a'}, 'leaf': {'color': '#2a4a22'}},
                 [('wood', [2.0, 0.06, 0.6], [0, 0.85, 0])] + [('wood', [0.06, 0.85, 0.06], [x, 0.42, z]) for x in (-0.95, 0.95) for z in (-0.25, 0.25)],
                 [{'shape': 'cone', 'material': 'pot', 'radius': 0.1, 'radiusTop': 0.14, 'height': 0.2, 'position': [x, 0.98, 0]} for x in (-0.6, -0.2, 0.2, 0.6)] +
                 [{'shape': 'sphere', 'material': 'leaf', 'radius': 0.14, 'position': [x, 1.15, 0]} for x in (-0.6, 0.2)])
TUB = furniture(F + 'Bathtub', 'a bath tub on feet', {'white': {'color': '#e0ddd4'}}, [('white', [0.8, 0.6, 1.7], [0, 0.4, 0])])
STOVE = furniture(F + 'Stove', 'a kitchen range, facing -z', {'dark': M['dark'], 'metal': 'Materials/metal'},
                  [('dark', [1.0, 0.9, 0.65], [0, 0.45, 0]), ('metal', [0.9, 0.02, 0.6], [0, 0.91, 0])])
VANBODY = '#c8b878'


def van_model(path, with_wheel_fl):
    m = Model(path, 'a hippie minivan facing +z, the driver\'s door on its left (-x); the root sits at the driver\'s side',
              {'body': {'color': VANBODY}, 'roof': {'color': '#e8e2cc'}, 'glass': {'color': '#20303a'},
               'tyre': {'color': '#151517'}, 'rim': {'color': '#9ea3a8'}, 'trim': {'color': '#3a2a1a'},
               'flower': {'color': '#d86a3a'}, 'lamp': {'color': '#fff2c0', 'emissive': '#806a30'}})
    m.box('body', [2.0, 1.4, 5.0], [0, 1.1, 0])
    m.box('roof', [1.96, 0.6, 4.6], [0, 2.0, -0.1])
    m.box('glass', [1.9, 0.45, 0.02], [0, 2.0, 2.21])
    m.box('glass', [0.02, 0.45, 3.6], [1.0, 2.0, -0.3])
    m.box('glass', [0.02, 0.45, 3.6], [-1.0, 2.0, -0.3])
    m.box('trim', [2.04, 0.12, 5.04], [0, 0.5, 0])
    m.box('flower', [0.02, 0.5, 0.5], [1.01, 1.1, 0.6])
    m.box('flower', [0.02, 0.5, 0.5], [-1.01, 1.1, -0.8])
    m.box('lamp', [0.25, 0.18, 0.04], [0.7, 1.05, 2.5]).box('lamp', [0.25, 0.18, 0.04], [-0.7, 1.05, 2.5])
    wheels = [(0.9, 1.6), (-0.9, -1.6), (0.9, -1.6)] + ([(-0.9, 1.6)] if with_wheel_fl else [])
    for (x, z) in wheels:
        m.add('cylinder', 'tyre', [x, 0.35, z], radius=0.35, height=0.24, rotation=[0, 0, 90], segments=16)
        m.add('cylinder', 'rim', [x * 1.02, 0.35, z], radius=0.2, height=0.22, rotation=[0, 0, 90], segments=12)
    return model(m)


VAN = van_model('Props/Vehicles/CarHippieVan', False)
VAN_FULL = van_model('Props/Vehicles/CarHippieVanGame2', True)
VAN_WHEEL = model(Model('Props/Vehicles/VanWheel', 'the van\'s front-left wheel, centred on its hub',
                        {'tyre': {'color': '#151517'}, 'rim': {'color': '#9ea3a8'}})
                  .add('cylinder', 'tyre', [0, 0, 0], radius=0.35, height=0.24, rotation=[0, 0, 90], segments=16)
                  .add('cylinder', 'rim', [-0.01, 0, 0], radius=0.2, height=0.22, rotation=[0, 0, 90], segments=12))
BOARD = model(Model('Props/Gate/Board', 'a plank nailed across the gate', {'wood': {'surface': 'planks', 'color': '#7a6248'}})
              .box('wood', [6.6, 0.25, 0.06], [0, 0, 0]))
MIRROR = furniture('Props/Shop/Mirror', 'a standing mirror in a gilt frame', {'gold': {'color': '#a08030'}, 'glass': {'color': '#a8b8c0', 'emissive': '#182028'}},
                   [('gold', [0.9, 1.9, 0.08], [0, 1.05, 0]), ('glass', [0.75, 1.7, 0.02], [0, 1.05, -0.05])])
MONEYCHEST = furniture('Props/Shop/MoneyChest', 'a small chest with gold trim', {'wood': {'surface': 'planks', 'color': '#5a2e1a'}, 'gold': {'color': '#c8a040'}},
                       [('wood', [1.0, 0.6, 0.6], [0, 0.3, 0]), ('gold', [1.02, 0.06, 0.62], [0, 0.55, 0]), ('gold', [0.12, 0.14, 0.02], [0, 0.42, -0.31])])
PLINTH = furniture('Props/Shop/Plinth', 'a 0.8 m trade plinth', {'wood': {'surface': 'planks', 'color': '#6a5030'}},
                   [('wood', [0.6, 0.8, 0.6], [0, 0.4, 0]), ('wood', [0.7, 0.05, 0.7], [0, 0.82, 0])])
RUNGS = model(Model('Props/Ladder/Ladder3', 'a 3.2 m wooden ladder, rungs along x', {'wood': {'surface': 'planks', 'color': '#8a6a40'}})
              .box('wood', [0.06, 3.4, 0.06], [-0.25, 1.7, 0]).box('wood', [0.06, 3.4, 0.06], [0.25, 1.7, 0]))
for i in range(11):
    RUNGS.box('wood', [0.5, 0.04, 0.04], [0, 0.3 * (i + 1), 0])


# ---- doors, locks, windows, gate -----------------------------------------------------------------

# Not baked, not carving: a piece the player bumps into but navigation ignores (a door leaf that
# bots open as they walk in, a lock that hunters walk past). The bake takes every static collider
# that is not under a NavObstacle.
def nav_ignore():
    return comp('NavObstacle', {'carve': False, 'size': [0.01, 0.01, 0.01]})


def door_placement(centre, along, opens, width=1.0, hinge=None):
    """Where a leaf of Props/Doors/DoorWalkable (its leaf reaches along local +x from the hinge: at
    yaw 0 east, 90 south, 180 west, 270 north) hangs in a doorway at `centre` (x, y, z) in a wall
    along 'x' or 'z' to swing into `opens` ('+x', '-x', '+z', '-z'): (hinge, closed yaw, Angle).
    Closed yaws are 90 or 180; a door in a wall along z that opens toward +x swings to yaw 0,
    which the door turns the short way. A door in a wall along x hangs at its east jamb unless
    `hinge` is 'west' (then it reaches east, closed at yaw 0), for a doorway whose east side must
    stay clear when the door stands open."""
    x, y, z = centre
    d = 1 if opens[0] == '+' else -1
    if along == 'x':
        assert opens[1] == 'z', 'a door in a wall along x opens to +z or -z'
        if hinge == 'west':
            return (x - width / 2, y, z), 0, -90 * d  # reaches east
        return (x + width / 2, y, z), 180, 90 * d     # reaches west; 270 faces north
    assert opens[1] == 'x', 'a door in a wall along z opens to +x or -x'
    return (x, y, z + width / 2), 90, -90 * d         # reaches south; 180 faces west, 0 east


DOOR_REACH = 1.2  # how far a door's trigger reaches to each side of its leaf, m (Props/Doors/DoorWalkable)


def door_trigger(angle, reach):
    """The trigger of a leaf of Props/Doors/DoorWalkableLeaf (1 m, 2.2 m high) that reaches DOOR_REACH
    into the side the door does not open into and only `reach` into the side it opens into. Standing
    open, the leaf's side it opened into faces the wall beside its hinge jamb, so a short reach there
    keeps the trigger out of the room behind that wall. A positive Angle opens toward the leaf's -z."""
    s = -1 if angle > 0 else 1
    return comp('BoxCollider', {'size': [1.6, 2.2, round(DOOR_REACH + reach, 4)], 'center': [0.5, 1.1, round(s * (reach - DOOR_REACH) / 2, 4)],
                                'isTrigger': True})


def door(name, centre, along, opens, width=1.0, open_=False, double=False, hinge=None, open_reach=None):
    """A door, or a double door of two 0.9 m leaves (walls along x), from Props/Doors/DoorWalkable:
    bots open it as they walk in and paths run through it shut. With `open_reach` (m) a single door's
    trigger reaches only that far into the side it opens into (door_trigger). Returns a list of nodes."""
    def leaf(n, hinge, yaw, angle, scale=None, template='Props/Doors/DoorWalkable', extra=()):
        return node(n, template=template, position=hinge, rotation=[0, yaw, 0], scale=scale,
                    override=[{'type': 'Door', 'fields': {'Angle': angle, 'Open': open_}}], components=[nav_ignore(), *extra])
    if not double:
        at, yaw, angle = door_placement(centre, along, opens, width, hinge)
        if open_reach is not None:
            return [leaf(name, at, yaw, angle, template='Props/Doors/DoorWalkableLeaf', extra=[door_trigger(angle, open_reach)])]
        return [leaf(name, at, yaw, angle)]
    assert along == 'x', 'double doors stand in walls along x'
    x, y, z = centre
    d = 1 if opens[0] == '+' else -1
    w = width / 2
    s = [round(w, 3), 1, 1]
    # the east leaf hangs at the east jamb reaching west (yaw 180); the west one at the west jamb
    # reaching east (yaw 0); each swings a quarter into the room, with opposite signs
    return [leaf(name + 'R', (x + width / 2, y, z), 180, 90 * d, s),
            leaf(name + 'L', (x - width / 2, y, z), 0, -90 * d, s)]


def lock(name, centre, along, key, toward, width=1.0):
    """Props/Doors/Lock_<key> across a doorway, 0.15 m out on the player's side (`toward`), its
    padlock to the player; hunters walk past it (not baked). Wider openings stretch the chain."""
    x, y, z = centre
    d = 0.15 if toward[0] == '+' else -0.15
    pos = (x, y, z + d) if along == 'x' else (x + d, y, z)
    # the padlock faces the root's -z
    yaw = {'-z': 0, '+z': 180, '+x': 270, '-x': 90}[toward]
    scale = [round((width + 0.1) / 1.1, 3), 1, 1] if width > 1.05 else None
    return node(name, template='Props/Doors/Lock_' + key, position=pos, rotation=[0, yaw, 0], scale=scale,
                components=[nav_ignore()])


def breakable_window(name, centre, along):
    """Props/Doors/Window standing on its sill at `centre`: the pane breaks (windowsBreak, 10 lives);
    its obstacle keeps paths out of the opening, broken or not."""
    return node(name, template='Props/Doors/Window', position=centre, rotation=[0, 0 if along == 'x' else 90, 0])


def sliding_gate(name, centre, width=6.0, height=3.0, offset=-6.2, reader_out=None, reader_in=None,
                 sound='Sounds/Standart/gateLoop'):
    """A razor-mesh leaf on rails with two linked readers (yellow card); the gate line is nav-blocked."""
    x, y, z = centre
    return [node(name, position=centre, children=[
        node('Leaf', id=f'{name}_leaf', components=[box_collider([width, height, 0.1], [0, height / 2, 0]),
                                                    comp('NavObstacle', {'size': [width, height, 0.6], 'center': [0, height / 2, 0]})]),
        node('Audio', id=f'{name}_audio', active=False, components=[comp('AudioSource', {'clip': sound, 'loop': True})]),
        node('ReaderOut', id=f'{name}_r0', position=reader_out, components=[
            box_collider([0.3, 0.4, 0.2]), comp('ShDoorProvoloka', {'_Door': ref(f'{name}_leaf'), '_ShDoorProvoloka': ref(f'{name}_r1'),
                                                                    '_distanceX': offset, '_distanceY': 0, '_distanceZ': 0, '_Audio': ref(f'{name}_audio')})]),
        node('ReaderIn', id=f'{name}_r1', position=reader_in, components=[
            box_collider([0.3, 0.4, 0.2]), comp('ShDoorProvoloka', {'_Door': ref(f'{name}_leaf'), '_ShDoorProvoloka': ref(f'{name}_r0'),
                                                                    '_distanceX': offset, '_distanceY': 0, '_distanceZ': 0, '_Audio': ref(f'{name}_audio')})])])]


# ---- containers ----------------------------------------------------------------------------------

def _container(name, mdl, pos, yaw, klass, fields, object_id=None):
    size, c = mdl.collider_box()
    comps = [box_collider(size, c), comp(klass, dict(fields, _parentObject=ref(f'{name}_model')))]
    if object_id is not None:
        comps.append(comp('ObjectId', {'_id': object_id}))
    return node(name, position=pos, rotation=[0, yaw, 0], components=comps,
                children=[node('Model', id=f'{name}_model', components=[renderer(mdl.path)])])


def script_slot(name, mdl, pos, yaw, object_id):
    """A container the level script fills (UniversalOpenObject + ObjectId)."""
    return _container(name, mdl, pos, yaw, 'UniversalOpenObject', {}, object_id)


def cabinet(name, mdl, pos, yaw, items, random=True, object_id=None):
    """A FileCabinet: items is [(name, n)]; with random the count is 0..n-1, else exactly n."""
    return _container(name, mdl, pos, yaw, 'FileCabinet', {
        '_ObjectsRandom': [n for n, _ in items], '_ColsRandom': [c for _, c in items], '_Random': random}, object_id)


def rubbish_bin(name, pos, items, random=True, mdl=None):
    """A RubbishBin: with random the count is 0..n."""
    return _container(name, mdl or BIN, pos, 0, 'RubbishBin', {
        '_ObjectsRandom': [n for n, _ in items], '_ColsRandom': [c for _, c in items], '_Random': random})


VENDING = furniture('Props/Shop/Vending', 'a vending machine with a lit front, facing -z',
                    {'red': {'color': '#8a1a1a'}, 'front': {'color': '#d8e8ff', 'emissive': '#5a6a80'}},
                    [('red', [1.0, 2.0, 0.8], [0, 1.0, 0]), ('front', [0.7, 1.3, 0.02], [-0.05, 1.2, -0.41])])


def vending(name, pos, yaw, items):
    return _container(name, VENDING, pos, yaw, 'Vendings', {'_Objects': [n for n, _ in items], '_Cols': [c for _, c in items]})


# ---- bunker kit ----------------------------------------------------------------------------------

BLAST_LEAF = furniture('Props/Bunker/BlastLeaf', 'a 2 x 3.5 m blast door leaf on local -x', {'steel': {'surface': 'rust', 'color': '#6a6a60'}},
                       [('steel', [2.0, 3.5, 0.3], [-1.0, 1.75, 0])])
BLAST_LEAF_R = furniture('Props/Bunker/BlastLeafR', 'a 2 x 3.5 m blast door leaf on local +x', {'steel': {'surface': 'rust', 'color': '#6a6a60'}},
                         [('steel', [2.0, 3.5, 0.3], [1.0, 1.75, 0])])


def blast_door(name, centre, width=4.0, sound='Sounds/Standart/rumbleLoop'):
    """ShDoorBunker0 at the doorway centre: leaves hinged at the west and east jambs, both closed at
    yaw 180 so that each swings 90 degrees inward (180 -> 90 and 180 -> 270)."""
    h = width / 2
    return node(name, position=centre, components=[box_collider([width, 3.5, 0.4], [0, 1.75, 0]),
                                                   comp('ShDoorBunker0', {'_door1': ref(f'{name}_d1'), '_door2': ref(f'{name}_d2'),
                                                                          '_Sound': ref(f'{name}_snd')})],
                children=[
                    node('Door1', id=f'{name}_d1', position=[-h, 0, 0], rotation=[0, 180, 0], components=[
                        renderer(BLAST_LEAF.path), box_collider([2.0, 3.5, 0.3], [-1.0, 1.75, 0]),
                        comp('NavObstacle', {'size': [2.0, 3.5, 0.3], 'center': [-1.0, 1.75, 0]})]),
                    node('Door2', id=f'{name}_d2', position=[h, 0, 0], rotation=[0, 180, 0], components=[
                        renderer(BLAST_LEAF_R.path), box_collider([2.0, 3.5, 0.3], [1.0, 1.75, 0]),
                        comp('NavObstacle', {'size': [2.0, 3.5, 0.3], 'center': [1.0, 1.75, 0]})]),
                    node('Sound', id=f'{name}_snd', active=False, components=[comp('AudioSource', {'clip': sound, 'loop': True})])])


def power_cable(name, pos, yaw, door_ref, mat_break='Materials/rust', mat_repeat='Materials/metal_dark'):
    """ShProvodRepeat on the 1.5 m interactable cable segment, with its sparks."""
    return node(name, position=pos, rotation=[0, yaw, 0], components=[
        box_collider([1.5, 0.3, 0.3]), comp('MeshRenderer', {'mesh': 'Cylinder', 'materials': [mat_break]}, id=f'{name}_r'),
        comp('ShProvodRepeat', {'_matBreak': mat_break, '_matRepeat': mat_repeat, '_Electro': ref(f'{name}_sparks'),
                                '_ShDoorBunker0': ref(door_ref)})],
        children=[node('Sparks', id=f'{name}_sparks', components=[comp('Light', {'type': 'Point', 'color': '#a0c8ff', 'intensity': 1.2,
                                                                                 'range': 3, 'flicker': 0.9, 'shadows': False})])])


def exit_volume(name, centre, size, klass='ShTriggerWinBunker0'):
    return trigger(name, centre, size, klass)


# ---- bots, triggers, staging ---------------------------------------------------------------------

def marker(name, klass, pos, yaw=None):
    return node(name, position=pos, rotation=[0, yaw, 0] if yaw is not None else None, components=[comp(klass)])


def trigger(name, centre, size, klass, fields=None, extra=()):
    """A free-standing volume on "Ignore Raycast", so sight, shots and taps pass through it."""
    return node(name, position=centre, layer='Ignore Raycast',
                components=[box_collider(size, trigger=True), comp(klass, fields)] + list(extra))


def kill_volume(name, centre, size, always=True):
    return trigger(name, centre, size, 'TriggerKillShAlways' if always else 'TriggerKillSh')


def deadly_zone(name, centre, size, damage_to_bot=100):
    return trigger(name, centre, size, 'DeadZone', {'_DamageToBot': damage_to_bot})


def hiding_spot(name, mdl, pos, yaw, cam_local=(0, 1.5, -0.45)):
    """A wardrobe or cupboard: HideTo on the body, its camera looking out through the slats."""
    size, c = mdl.collider_box()
    return node(name, position=pos, rotation=[0, yaw, 0], components=[
        box_collider(size, c), renderer(mdl.path), comp('HideTo', {'_Camera': ref(f'{name}_cam')})],
        children=[node('Camera', id=f'{name}_cam', position=cam_local, rotation=[0, 180, 0], active=False,
                       components=[camera(depth=5)])])


def camera(depth=10, fov=55, far=120, enabled=None):
    return comp('Camera', {'fieldOfView': fov, 'nearClipPlane': 0.05, 'farClipPlane': far, 'depth': depth,
                           'cullingMask': ['Default', 'TransparentFX', 'Ignore Raycast', 'Water', 'Player', 'BotEnemy'],
                           'clearFlags': 'Color', 'backgroundColor': '#20262E'}, enabled=enabled)


def look_rotation(frm, to):
    """Euler degrees [pitch, yaw, 0] that make a camera at `frm` look at `to`."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2) + 0.0, round(yaw, 2) + 0.0, 0]


def staged_camera(name, id_, pos, look_at, depth=10, on=False):
    """A camera of a staging (intro, win, kill): unless `on`, its Camera component is off until its
    script switches it on (the scripts hold the component, not the object)."""
    return node(name, id=id_, position=pos, rotation=look_rotation(pos, look_at),
                components=[camera(depth, enabled=None if on else False)])


def intro_rig(name, klass, pos, cameras, fields=None, extra_children=()):
    """IntroRig: the intro script with its cameras as children (they go when the rig is destroyed).
    Cameras are given in the level's coordinates: (field, name, position, point looked at)."""
    f = dict(fields or {})
    kids = []
    for (field, cam_name, cpos, look) in cameras:
        cam = staged_camera(cam_name, f'intro_{cam_name}', cpos, look)
        cam['position'] = r3([cpos[i] - pos[i] for i in range(3)])
        kids.append(cam)
        f[field] = ref(f'intro_{cam_name}')
    return node(name, position=pos, components=[comp(klass, f)], children=kids + list(extra_children))


def ladder(name, pos, yaw, height):
    """Rungs plus a LadderController volume 1 x (height + 1.2) x 1; no navigation link."""
    return node(name, position=pos, rotation=[0, yaw, 0], children=[
        node('Rungs', components=[renderer(RUNGS.path)], scale=[1, height / 3.2, 1]),
        node('Volume', layer='Ignore Raycast', position=[0, (height + 1.2) / 2, 0],
             components=[box_collider([1, height + 1.2, 1], trigger=True), comp('LadderController')])])


def companion(name, template, pos, yaw, klass, fields, bot_id, color=None, extra_children=()):
    """A peaceful bot from its people template (capsule, agent, hit boxes with Damage, tag "Bot")."""
    bn = {'_Id': bot_id}
    if color:
        bn['_Color'] = color
    return node(name, template=template, position=pos, rotation=[0, yaw, 0], id=name,
                components=[comp(klass, fields), comp('BotsName', bn)], children=list(extra_children) or None)


def trader_booth(name, pos, volume_centre):
    return trigger(name, volume_centre, [2, 2, 2], 'EnterTrader')


def trade_stand(name, pos, yaw, item, count):
    return node(name, position=pos, rotation=[0, yaw, 0], components=[
        box_collider([0.7, 0.85, 0.7], [0, 0.42, 0]), renderer(PLINTH.path),
        comp('TradeObjects', {'_nameObject': item, '_Count': count, '_oneCopy': False, '_PositionPlace': ref(f'{name}_top')})],
        children=[node('Top', id=f'{name}_top', position=[0, 0.85, 0])])


def money_chest(name, pos, yaw):
    return node(name, position=pos, rotation=[0, yaw, 0], components=[
        box_collider([1.0, 0.6, 0.6], [0, 0.3, 0]), box_collider([1.6, 1.2, 1.4], [0, 0.6, 0], trigger=True),
        renderer(MONEYCHEST.path), comp('ChestADmoney')])


def skins_mirror(name, pos, yaw, close=False):
    """The skins shop: a mirror (facing local -z) and its 2 x 2 x 2 volume in front, gone when the hunt
    starts. `close`: the volume is only as wide as the mirror and 0.7 m deep against its face, so that
    only walking up to the mirror opens the shop, not passing it on a path."""
    at, size = ([0, 1, -0.45], [0.8, 2, 0.7]) if close else ([0, 1, -1.1], [2, 2, 2])
    return node(name, position=pos, rotation=[0, yaw, 0], components=[
        comp('DestroyAfterStartGame')], children=[
        node('Mirror', components=[renderer(MIRROR.path), box_collider([0.9, 1.9, 0.1], [0, 1.05, 0])]),
        node('Volume', layer='Ignore Raycast', position=at, components=[
            box_collider(size, trigger=True), comp('ShopTrigger', {'_path': 'Skins/Players/', '_SetupFull': True})])])


def fog_boundary(name, lo, hi):
    """An invisible wall that blocks the player only (never baked into navigation)."""
    size = [abs(hi[i] - lo[i]) for i in range(3)]
    c = [(hi[i] + lo[i]) / 2 for i in range(3)]
    return node(name, position=c, components=[box_collider(size), comp('NavObstacle', {'carve': False, 'size': [0.01, 0.01, 0.01]})])


# ---- vehicles ------------------------------------------------------------------------------------

def minivan_a(name, driver_pos, yaw, id=None):
    """CarHippieVan: the root (pivot) at the driver's side, the body as a child; `_Wheel` is the
    front-left wheel that hides once the player is far away."""
    # the body centre lies 1 m to the right of the driver's side (local +x)
    return node(name, position=driver_pos, rotation=[0, yaw, 0], id=id or name, components=[
        box_collider([2.1, 2.3, 5.1], [1.0, 1.2, 0]),
        comp('CarHippieVan', {'_Wheel': ref(f'{name}_wheel')})], children=[
        node('Body', position=[1.0, 0, 0], components=[renderer(VAN.path)]),
        node('WheelFL', id=f'{name}_wheel', position=[1.0 - 0.9, 0.35, 1.6], components=[renderer(VAN_WHEEL.path)])])


def minivan_b(name, driver_pos, yaw, id=None):
    """CarHippieVanGame2: the same body with all four wheels; three cans, then one more use."""
    return node(name, position=driver_pos, rotation=[0, yaw, 0], id=id or name, components=[
        box_collider([2.1, 2.3, 5.1], [1.0, 1.2, 0]), comp('CarHippieVanGame2')], children=[
        node('Body', position=[1.0, 0, 0], components=[renderer(VAN_FULL.path)])])


POLICE = furniture('Props/Vehicles/PoliceCar', 'a police car facing +z', {'white': {'color': '#e0e0e0'}, 'black': {'color': '#151515'},
                                                                          'blue': {'color': '#3050ff', 'emissive': '#2040c0'}},
                   [('white', [1.8, 0.8, 4.6], [0, 0.75, 0]), ('black', [1.7, 0.6, 2.2], [0, 1.45, -0.2]), ('blue', [0.8, 0.12, 0.25], [0, 1.8, -0.2])])


def police_car(name, pos, yaw):
    return node(name, position=pos, rotation=[0, yaw, 0], components=[
        box_collider([1.9, 1.6, 4.7], [0, 0.8, 0]), renderer(POLICE.path),
        comp('CarPolice0', {'_Name': 'CarPolice0', '_Count': 1, 'price': 0, 'triggerOn': False, '_Trade': False})])
