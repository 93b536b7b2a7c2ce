"""Location 1, the military towers (scene "GameHorror1"), set Achiv3: the fenced compound with four
watchtowers, the barracks, the command building, the motor pool, the kennel, the minefield, and the
razor-wired inner yard with the generator shed, the guardhouse and the bunker; the police arrival,
the two win stagings and the wolf's kill scene, all authored in the compound's own coordinates.

The origin is the centre of the compound. Every figure here is in docs/levels.md's terms; where the
data departs from the level design the comment says so."""
import kit
from levelkit import Level, Rooms, split_rect, node, comp, ref, box_collider, renderer, door as opening, window, r3, OUTDOORS, INDOORS

TEMPLATE_ROOT = '_HollowLanterns/Levels/1'
LEVEL = TEMPLATE_ROOT + '/Achiv3/Game0'
POLICE_ARRIVAL = '_HollowLanterns/Scenes/GameHorror/Promo/PromoPolice0/PromoPolice0'
WIN_POLICE = '_HollowLanterns/Scenes/GameHorror/TheEnd/Win/3/PromoWin3Police'
WIN_BUNKER = '_HollowLanterns/Scenes/GameHorror/TheEnd/Win/3/PromoWinBunker0'
WOLF_KILL = '_HollowLanterns/Scenes/GameHorror/Kills/Wolf/0/Wolf0kill0'
STAGING = 'Levels/Towers/Staging'   # clips and controllers of the stagings

UF = 3.2          # the guardhouse's upper floor
TOWERS = {'T1': (-52, -52), 'T2': (52, -52), 'T3': (52, 52), 'T4': (-52, 52)}
PLATFORM = 6.0    # tower platforms; cabin roofs at 8.5
SPAWN = (0, 0, -52)
BUNKER_RAMP = (4.4, 7.6, 41.2, 47.0)   # x0, x1, z0, z1: the stair down to -3.5 inside the blockhouse
BUNKER_PIT = (4.0, 8.0, 41.0, 50.0)    # the hole in the ground under the ramp and its foot
PIT_FLOOR = -3.5


def build():
    L = Level('the military towers', 'Levels/Towers')
    L.tint('asphalt', 'gravel', '#4a4a48')
    L.tint('mud', 'dirt', '#4a4032')
    L.tint('olive', 'plaster', '#6a6e52')
    L.tint('barracks', 'planks', '#5e5a48')
    L.tint('tin', 'metal', '#6a6e6a')
    L.tint('sandbag', 'fabric', '#8a7a58')
    L.tint('warning', 'metal', '#b89a20')
    L.tint('bunker', 'concrete', '#7a7a74')
    L.tint('cabin', 'planks', '#4a4a3e')
    L.tint('lens', 'glass', '#f0f0e8', emissive='#c8c8c0')
    L.tint('lens_red', 'glass', '#ff3020', emissive='#c01808')
    L.tint('chainlink', 'metal', [0.55, 0.58, 0.6, 0.4], transparent=True, doubleSided=True)
    L.tint('razor', 'metal', [0.45, 0.42, 0.38, 0.55], transparent=True, doubleSided=True)
    compound(L)
    towers(L)
    barracks(L)
    command(L)
    motor_pool(L)
    kennel_and_minefield(L)
    yard(L)
    return L


# ---- the compound -------------------------------------------------------------------------------

def compound(L):
    g = L.chunk('Compound', rooms=OUTDOORS)
    booth = g.inner_to = L.chunk('GuardBooth', rooms=INDOORS)  # the gate lamp stays outside it
    # the compound's ground for navigation (the scene's mud carries the player but is not baked, so
    # the level's bake covers the compound only)
    for (x0, x1, z0, z1) in split_rect((-61, 61, -61, 61), [BUNKER_PIT]):
        g.box(None, (x0, -0.5, z0), (x1, 0, z1), 'solid', render=False)
    # the road from the fog in the south through the gate to the central square
    g.box('asphalt', (-3.5, -0.05, -90), (3.5, 0.01, -14), None)
    g.shape('cylinder', 'asphalt', (0, -0.02, 6), radius=10, height=0.06, segments=32)
    g.box('mud', (-14, -0.05, 50.5), (56, 0.01, 59.5), None)          # the north strip
    # the outer fence: 3 m chain link with a barbed top, the main gate open, the north-west breach
    H = 3.0
    for a, b in [((-60, -60), (-4, -60)), ((4, -60), (60, -60)), ((60, -60), (60, 60)), ((60, 60), (-60, 60)),
                 ((-60, 60), (-60, 26)), ((-60, 20), (-60, -60))]:
        g.fence(a, b, H, mesh='chainlink')
        g.box('metal_dark', (min(a[0], b[0]) - 0.02, H, min(a[1], b[1]) - 0.02),
              (max(a[0], b[0]) + 0.02, H + 0.08, max(a[1], b[1]) + 0.02), None)   # barbed top
    # the gate leaves stand open against the fence, outside
    g.box('metal_dark', (-8.2, 0, -60.6), (-4.2, 2.8, -60.5), 'fence')
    g.box('metal_dark', (4.2, 0, -60.6), (8.2, 2.8, -60.5), 'fence')
    for x in (-4.1, 4.1):
        g.box('concrete', (x - 0.2, 0, -60.2), (x + 0.2, 3.2, -59.8), 'solid')
    # the guard booth by the gate, door to the west (the binoculars and the mirror spot)
    booth.slab('concrete', 4, 8, -58, -54, -0.05, 0.05)
    g.room(4, 8, -58, -54, 0, 2.6, {'S': ('olive', [window(6, 2.0, 1.0, 2.1, None)], 'olive'),
                                    'N': ('olive', [window(6, 2.0, 1.0, 2.1, None)], 'olive'),
                                    'W': ('olive', [opening(-55)], 'olive'), 'E': ('olive', (), 'olive')})
    g.box('tin', (3.8, 2.6, -58.2), (8.2, 2.8, -53.8), 'solid')
    booth.box('planks', (6.8, 0, -57.8), (7.8, 0.9, -55.5), 'solid')   # the booth's counter
    # the crashed truck: cover in the middle of the compound
    g.turned_box('rust', (7, 2.5, 2.4), (-10, 1.25, -6), [0, 25, 8])
    g.turned_box('rust', (1.6, 1.0, 2.3), (-13.2, 0.5, -7.6), [0, 25, 0])
    for (x, z) in ((-12.5, -9), (-7.5, -3.2)):
        g.shape('cylinder', 'metal_dark', (x, 0.45, z), radius=0.45, height=0.35, rotation=[0, 25, 90])
    # sandbag walls and crates round the square
    for lo, hi in [((-4, 0, 12), (0, 0.9, 12.8)), ((6, 0, 2), (6.8, 0.9, 6)), ((-6, 0, -20), (-2, 0.9, -19.2))]:
        g.box('sandbag', lo, hi, 'solid')
    for p in [(10, 0, 14), (11.1, 0, 14.2), (-18, 0, -10)]:
        g.prop(kit.CRATE, p, 0)
    # the fog boundary, 10 m beyond the kill bands (the player only; the fence keeps the bots in)
    for lo, hi in [((-81, 0, -90), (-80, 4, 70)), ((-80, 0, -85), (80, 4, -84)), ((80, 0, -90), (81, 4, 70)),
                   ((-80, 0, 70), (80, 4, 71))]:
        g.box(None, lo, hi, 'player', render=False)


def towers(L):
    """Four watchtowers: a 4 x 4 platform at 6 m on four legs, a rail, a cabin roof at 8.5 m, a table,
    and a ladder on the inner face (no navigation link: a perch)."""
    for name, (cx, cz) in TOWERS.items():
        t = L.chunk('Tower' + name)
        x0, x1, z0, z1 = cx - 2, cx + 2, cz - 2, cz + 2
        for (x, z) in ((x0 + 0.15, z0 + 0.15), (x1 - 0.15, z0 + 0.15), (x0 + 0.15, z1 - 0.15), (x1 - 0.15, z1 - 0.15)):
            t.box('metal_dark', (x - 0.15, 0, z - 0.15), (x + 0.15, PLATFORM, z + 0.15), 'solid')
            t.box('metal_dark', (x - 0.06, PLATFORM + 1.1, z - 0.06), (x + 0.06, 8.5, z + 0.06), None)
        t.slab('planks', x0, x1, z0, z1, PLATFORM - 0.2, PLATFORM)
        t.box('cabin', (x0 - 0.3, 8.5, z0 - 0.3), (x1 + 0.3, 8.7, z1 + 0.3), 'solid')
        # the rail, open where the ladder arrives on the face toward the centre (x)
        ladder_x = x1 if cx < 0 else x0
        far_x = x0 if cx < 0 else x1
        t.railing('metal_dark', (x0, z0), (x1, z0), PLATFORM, 1.1)
        t.railing('metal_dark', (x0, z1), (x1, z1), PLATFORM, 1.1)
        t.railing('metal_dark', (far_x, z0), (far_x, z1), PLATFORM, 1.1)
        t.railing('metal_dark', (ladder_x, z0), (ladder_x, cz - 0.7), PLATFORM, 1.1)
        t.railing('metal_dark', (ladder_x, cz + 0.7), (ladder_x, z1), PLATFORM, 1.1)
        # the cabin table (the markers lie on it)
        t.box('planks', (cx - 0.5, PLATFORM + 0.74, cz - 0.4), (cx + 0.5, PLATFORM + 0.8, cz + 0.4), 'solid')
        t.box('metal_dark', (cx - 0.05, PLATFORM, cz - 0.05), (cx + 0.05, PLATFORM + 0.74, cz + 0.05), None)


def tower_pieces():
    """Ladders, floodlights (the lens turns red when the hunt starts) and what lies on the platforms."""
    out = []
    for name, (cx, cz) in TOWERS.items():
        side = 1 if cx < 0 else -1                   # toward the centre along x
        lx = cx + side * 2.45
        out.append(kit.ladder('Ladder' + name, (lx, 0, cz), 90 if side > 0 else 270, PLATFORM))
        aim = (0, 0, 0)
        out.append(node('Floodlight' + name, position=(cx, 8.3, cz), rotation=kit.look_rotation((cx, 8.3, cz), aim),
                        children=[
                            node('Lens', position=(0, 0, 0.3), scale=[0.5, 0.5, 0.08], components=[
                                comp('MeshRenderer', {'mesh': 'Cylinder', 'materials': ['Levels/Towers/Materials/lens']}),
                                comp('ChangeMaterial', {'matFear': ['Levels/Towers/Materials/lens',
                                                                    'Levels/Towers/Materials/lens_red']})],
                                 rotation=[90, 0, 0]),
                            node('Beam', position=(0, 0, 0.5), components=[
                                comp('Light', {'type': 'Spot', 'color': '#E8ECF0', 'intensity': 2.2, 'range': 45,
                                               'spotAngle': 40, 'shadows': name == 'T1'})])]))
    return out


def barracks(L):
    """x -40..-20, z -30..-18: the dorm (x -40..-28) with lockers, the mess with the vending spot,
    the washroom and the armory (x -24..-20, z -30..-26). Doors on the north face."""
    b = L.chunk('Barracks', rooms=INDOORS)
    b.outer_to = L.chunk('BarracksOutside', rooms=OUTDOORS)  # the sodium lamps light its outer skins only
    x0, x1, z0, z1, h = -40, -20, -30, -18, 3.0
    b.slab('floorboards', x0, x1, z0, z1, -0.05, 0.05)
    b.room(x0, x1, z0, z1, 0, h, {'N': ('barracks', [opening(-34), opening(-23), window(-38, 1.2), window(-30, 1.2)], 'plaster', -1),
                                  'S': ('barracks', [window(-34, 1.2)], 'plaster', 1),
                                  'W': ('barracks', [window(-24, 1.2)], 'plaster', 1),
                                  'E': ('barracks', [window(-21, 1.2)], 'plaster', -1)})
    b.wall('plaster', (-28, z0), (-28, z1), 0, h, 0.15, [opening(-21)])
    b.wall('plaster', (-28, -26), (-20, -26), 0, h, 0.15, [opening(-26), opening(-22)])
    b.wall('plaster', (-24, z0), (-24, -26), 0, h, 0.15)
    b.outer_to.box('tin', (x0 - 0.4, h, z0 - 0.4), (x1 + 0.4, h + 0.2, z1 + 0.4), 'solid')  # under the sodium lamps
    # bunks and lockers in the dorm, the mess table, the shelves
    for x in (-38.5, -35.5, -32.5):
        b.box('metal_dark', (x - 0.45, 0, -29.6), (x + 0.45, 0.5, -27.6), 'solid')
        b.box('fabric', (x - 0.43, 0.5, -29.55), (x + 0.43, 0.62, -27.65), None)
    for x in (-37, -35):
        b.prop(kit.LOCKER, (x, 0, -18.45), 0)
    b.box('metal_dark', (-36.5, 1.45, -18.45), (-35.5, 1.5, -18.15), 'solid')      # the locker shelf (card)
    b.prop(kit.TABLE, (-24, 0, -21.5), 90)
    b.box('planks', (-26.8, 1.1, -29.9), (-25.2, 1.12, -29.5), 'solid')             # washroom shelf
    b.box('planks', (-22.8, 0.8, -29.9), (-21.2, 0.82, -29.5), 'solid')             # armory shelf


def command(L):
    """x 14..34, z -30..-16: reception and the map room at the front, offices A and B and the
    storeroom at the back."""
    c = L.chunk('Command', rooms=INDOORS)
    c.outer_to = L.chunk('CommandOutside', rooms=OUTDOORS)
    x0, x1, z0, z1, h = 14, 34, -30, -16, 3.0
    c.slab('floorboards', x0, x1, z0, z1, -0.05, 0.05)
    c.room(x0, x1, z0, z1, 0, h, {'N': ('olive', [opening(19), window(16, 1.2), window(30, 1.2)], 'plaster', -1),
                                  'S': ('olive', [window(20, 1.2)], 'plaster', 1),
                                  'W': ('olive', [window(-23, 1.2)], 'plaster', 1),
                                  'E': ('olive', [window(-19, 1.2)], 'plaster', -1)})
    c.wall('plaster', (x0, -22), (x1, -22), 0, h, 0.15, [opening(20), opening(28), opening(32.5)])
    c.wall('plaster', (24, -22), (24, z1), 0, h, 0.15, [opening(-19)])
    c.wall('plaster', (26, z0), (26, -22), 0, h, 0.15)
    c.wall('plaster', (31, z0), (31, -22), 0, h, 0.15)
    c.outer_to.box('tin', (x0 - 0.4, h, z0 - 0.4), (x1 + 0.4, h + 0.2, z1 + 0.4), 'solid')
    c.box('planks', (17, 0, -20.6), (19.5, 0.75, -19.4), 'solid')       # reception desk (tape)
    c.prop(kit.TABLE, (30, 0, -19.5), 90)                               # map table (green key)
    c.box('planks', (29.2, 0, -27.5), (30.8, 0.75, -26.5), None)         # office B desk (wire on the floor by it)
    for x in (32, 33.2):
        c.prop(kit.SHELF, (x, 0, -29.6), 0)


def motor_pool(L):
    """x -40..-16, z 0..14: open to the south, a truck, the workbench, the office booth
    (x -20..-16, z 10..14) and the trader stall spot at (-20, 0, 2)."""
    m = L.chunk('MotorPool')
    x0, x1, z0, z1, h = -40, -16, 0, 14, 4.0
    m.slab('concrete', x0, x1, z0, z1, -0.05, 0.03)
    m.wall('tin', (x0, z1), (x1, z1), 0, h, 0.2)
    m.wall('tin', (x0, z0), (x0, z1), 0, h, 0.2)
    m.wall('tin', (x1, z0 + 4), (x1, z1), 0, h, 0.2)
    m.box('tin', (x0 - 0.3, h, z0 - 0.5), (x1 + 0.3, h + 0.15, z1 + 0.3), 'solid')
    for x in (-34, -28, -22):
        m.box('metal_dark', (x - 0.12, 0, z0 + 0.2), (x + 0.12, h, z0 + 0.44), 'solid')
    # the office booth
    m.wall('olive', (-20, 10), (-20, z1), 0, 2.6, 0.15, [opening(12)])
    m.wall('olive', (-20, 10), (x1, 10), 0, 2.6, 0.15, [window(-18, 1.2)])
    m.box('tin', (-20.1, 2.6, 9.9), (x1, 2.7, z1), 'solid')
    m.box('planks', (-18.6, 0, 12.4), (-17.2, 0.8, 13.6), 'solid')      # office desk (yellow card)
    m.prop(kit.BENCH, (-34, 0, 13.3), 0)                               # the workbench (wire)
    m.prop(kit.TYRERACK, (-38.8, 0, 9), 90)


TRUCK = kit.model(kit.Model('Props/Vehicles/ArmyTruck', 'an army truck with an open bed, facing -z, the cab door on the left',
                            {'olive': {'surface': 'metal', 'color': '#4b5320'}, 'tyre': {'color': '#1a1a1c'},
                             'glass': 'Materials/glass', 'canvas': {'surface': 'fabric', 'color': '#5a5a3a'}}))
TRUCK.box('olive', [2.4, 0.4, 7.0], [0, 0.9, 0]).box('olive', [2.4, 1.6, 2.0], [0, 1.9, -2.3])
TRUCK.box('glass', [2.0, 0.7, 0.05], [0, 2.2, -3.31]).box('olive', [2.4, 0.5, 0.08], [0, 1.35, 3.45])
TRUCK.box('olive', [0.08, 0.5, 4.6], [-1.16, 1.35, 1.2]).box('olive', [0.08, 0.5, 4.6], [1.16, 1.35, 1.2])
for z in (-2.3, 1.0, 2.6):
    TRUCK.add('cylinder', 'tyre', [0, 0.5, z], radius=0.5, height=2.5, rotation=[0, 0, 90])


def kennel_and_minefield(L):
    k = L.chunk('Kennel')
    x0, x1, z0, z1 = 36, 46, 12, 20
    k.slab('mud', x0, x1, z0, z1, -0.05, 0.02)
    for a, b in [((x0, z0), (x1, z0)), ((x0, z1), (x1, z1)), ((x1, z0), (x1, z1)), ((x0, z0), (x0, 14.5)), ((x0, 17.5), (x0, z1))]:
        k.fence(a, b, 2.4, mesh='chainlink')
    # the dog house at the back
    k.box('planks', (43, 0, 14), (45.6, 1.6, 18), 'solid')
    k.box('tin', (42.8, 1.6, 13.8), (45.8, 1.75, 18.2), None)
    m = L.chunk('Minefield')
    m.box('mud', (30, -0.05, 24), (56, 0.015, 44), None)
    m.navblock((30, 0, 24), (56, 2, 44))      # wolves and soldiers walk round it
    for (x, z) in ((30, 28), (30, 40), (40, 24), (50, 24), (56, 34), (40, 44)):
        m.box('metal_dark', (x - 0.04, 0, z - 0.04), (x + 0.04, 1.2, z + 0.04), None)
        m.box('warning', (x - 0.35, 0.9, z - 0.02), (x + 0.35, 1.3, z + 0.02), None)


def yard(L):
    """The inner yard, razor wire x -14..22, z 22..50 with the sliding gate at x -2..4 in its south
    fence; the generator shed, the guardhouse (two floors) and the bunker blockhouse."""
    y = L.chunk('Yard')
    y.box('concrete', (-14, -0.05, 22), (22, 0.01, 50), None)
    for a, b in [((-14, 22), (-2, 22)), ((4, 22), (22, 22)), ((-14, 22), (-14, 50)), ((22, 22), (22, 50)),
                 ((-14, 50), (22, 50))]:
        y.fence(a, b, 3.0, post='metal_dark', mesh='razor')
        y.shape('cylinder', 'rust', ((a[0] + b[0]) / 2, 3.1, (a[1] + b[1]) / 2), radius=0.18,
                height=max(abs(b[0] - a[0]), abs(b[1] - a[1])), rotation=[0, 0, 90] if a[1] == b[1] else [90, 0, 0])
    y.navblock((-2, 0, 21.6), (4, 3, 22.4))     # the gate line: wolves never enter, soldiers never leave
    # rails of the gate and cover in the yard
    y.box('metal_dark', (-8.4, 0, 21.75), (4.2, 0.06, 21.85), None)
    for lo, hi in [((-9, 0, 33), (-5, 0.9, 33.8)), ((10, 0, 40), (10.8, 0.9, 44)), ((4, 0, 27), (7, 0.9, 27.8))]:
        y.box('sandbag', lo, hi, 'solid')
    for p in [(-2, 0, 36), (-0.9, 0, 36.2), (16, 0, 46)]:
        y.prop(kit.CRATE, p, 0)
    # the generator shed (door south), the cable along its east wall to the bunker
    s = L.chunk('GeneratorShed')
    s.slab('concrete', -12, -4, 40, 48, -0.05, 0.05)
    s.room(-12, -4, 40, 48, 0, 3.0, {'S': ('brick', [opening(-8, 1.4)]), 'N': ('brick',), 'W': ('brick',),
                                     'E': ('brick', [window(44, 1.0, 1.4, 2.2, None)])})
    s.box('tin', (-12.3, 3.0, 39.7), (-3.7, 3.15, 48.3), 'solid')
    s.box('rust', (-10.5, 0, 43), (-6.5, 1.6, 45.5), 'solid')        # the generator
    s.box('metal_dark', (-3.9, 1.12, 45.2), (-3.85, 1.18, 45.25), None)
    s.box('metal_dark', (-3.85, 0, 46.7), (0, 0.06, 46.8), None)     # the cable on the ground to the bunker
    # the guardhouse: west door, the office, the stair behind its door, the radio room above
    g = L.chunk('Guardhouse', rooms=INDOORS)
    g.outer_to = L.chunk('GuardhouseOutside', rooms=OUTDOORS)
    x0, x1, z0, z1 = 12, 20, 26, 34
    g.slab('floorboards', x0, x1, z0, z1, -0.05, 0.05)
    g.room(x0, x1, z0, z1, 0, UF, {'W': ('brick', [opening(30), window(27.5, 1.0)], 'plaster', 1),
                                   'S': ('brick', [window(16, 1.2)], 'plaster', 1),
                                   'E': ('brick', [window(29, 1.2)], 'plaster', -1), 'N': ('brick', (), 'plaster', -1)})
    g.wall('plaster', (x0, 32), (x1, 32), 0, UF, 0.15, [opening(13)])
    # the stair rises east along the north wall to a 1.1 m landing at its top (x 18.8..19.9)
    g.stair('planks', 14.0, 19.0, 32.1, 33.9, 0, UF, rising='+x', solid_below=0)
    g.slab('planks', x0, x1, z0, z1, UF - 0.2, UF, holes=[(14.0, 18.8, 32.0, 34.0)])
    g.room(x0, x1, z0, z1, UF, 2.8, {'W': ('brick', [window(30, 1.2)], 'plaster', 1), 'S': ('brick', [window(16, 1.2)], 'plaster', 1),
                                     'E': ('brick', [window(29, 1.2)], 'plaster', -1), 'N': ('brick', (), 'plaster', -1)})
    g.railing('planks', (14.0, 32.0), (18.8, 32.0), UF, 1.0)
    g.box('tin', (x0 - 0.3, UF + 2.8, z0 - 0.3), (x1 + 0.3, UF + 3.0, z1 + 0.3), 'solid')
    g.box('planks', (15.2, 0, 27.4), (16.8, 0.75, 28.6), 'solid')      # office desk (red card)
    g.box('planks', (17.2, UF, 29.4), (18.8, UF + 0.75, 30.6), 'solid')  # radio desk (the phone)
    g.box('metal_dark', (13.0, UF, 26.4), (14.4, UF + 1.6, 27.0), 'solid')   # the radio set
    # the bunker blockhouse: 4 m blast doorway in the south face, the stair down inside
    b = L.chunk('Bunker')
    bx0, bx1, bz0, bz1, bh = 0, 12, 40, 50, 4.0
    b.slab('bunker', bx0, bx1, bz0, bz1, -0.05, 0.05, holes=[BUNKER_PIT[0:2] + BUNKER_PIT[2:4]])
    b.room(bx0, bx1, bz0, bz1, 0, bh, {'S': ('bunker', [opening(6, 4.0, 3.5)]), 'N': ('bunker',), 'W': ('bunker',), 'E': ('bunker',)},
           thick=0.5)
    b.box('bunker', (bx0 - 0.3, bh, bz0 - 0.3), (bx1 + 0.3, bh + 0.4, bz1 + 0.3), 'solid')
    px0, px1, pz0, pz1 = BUNKER_PIT
    b.stair('bunker', BUNKER_RAMP[0], BUNKER_RAMP[1], BUNKER_RAMP[2], BUNKER_RAMP[3], PIT_FLOOR, 0, rising='-z', solid_below=PIT_FLOOR)
    b.slab('bunker', px0, px1, BUNKER_RAMP[3], pz1 - 0.25, PIT_FLOOR - 0.2, PIT_FLOOR)
    b.box('bunker', (px0 - 0.3, PIT_FLOOR - 0.2, pz0), (px0, 0, pz1), 'solid')
    b.box('bunker', (px1, PIT_FLOOR - 0.2, pz0), (px1 + 0.3, 0, pz1), 'solid')
    b.box('bunker', (px0, PIT_FLOOR - 0.2, pz1 - 0.25), (px1, 0, pz1), 'solid')
    b.box('metal_dark', (px0 + 0.5, PIT_FLOOR, pz1 - 0.5), (px1 - 0.5, PIT_FLOOR + 2.6, pz1 - 0.25), None)  # the inner hatch


# ---- placements -----------------------------------------------------------------------------------

def item(name, item_name, pos, yaw=0):
    return node(name, template='Objects/' + item_name, position=pos, rotation=[0, yaw, 0])


def markers():
    m = kit.marker
    out = []
    for i, p in enumerate([(-36, 1.59, -18.3), (-18, 0.89, 13), (52, PLATFORM + 0.89, -52)]):
        out.append(m(f'YellowCard{i}', 'YellowCardPoint', p))
    for i, p in enumerate([(-34, 0.9, 13.2), (-52, PLATFORM, 52.6), (30, 0, -26)]):
        out.append(m(f'Wire{i}', 'conductiveWirePoint', p))
    for i, p in enumerate([(18.2, 0.84, -20), (-26, 1.21, -29.7), (-10, 2.6, -6)]):
        out.append(m(f'Tape{i}', 'electricalTapePoint', p))
    for i, p in enumerate([(-52, PLATFORM + 0.89, -52), (30, 0.89, -19.5), (-22, 0.91, -29.7)]):
        out.append(m(f'KeyGreen{i}', 'keyGreenPoint', p))
    for i, p in enumerate([(16, 0.84, 28), (22, 0.89, -26)]):
        out.append(m(f'RedCard{i}', 'RedCardPoint', p))
    cp0 = [(0, 0, -40), (-30, 0, -12), (24, 0, -12), (-28, 0, -2), (0, 0, 10), (30, 0, 8), (-45, 0, 40), (20, 0, 55),
           (45, 0, -40), (-45, 0, -45)]
    out += [m(f'ClassPoints0_{i}', 'ClassPoints0', p) for i, p in enumerate(cp0)]
    cp1 = [(-8, 0, 28), (-8, 0, 36), (16, 0, 38), (8, 0, 30)]
    out += [m(f'ClassPoints1_{i}', 'ClassPoints1', p) for i, p in enumerate(cp1)]
    out.append(m('SpawnWolf', 'ScNeSpawnWolf', (42, 0, 16)))
    return out


def triggers():
    return [
        kit.trigger('TriggerEnemyEnter', (35, 1.5, 16), [2, 3, 4], 'TriggerEnemyEnter'),
        kit.trigger('CallWolves', (1, 1.5, 18), [10, 3, 6], 'ShLvl1TriggerCallEnemy'),
        kit.deadly_zone('Minefield', (43, 1.5, 34), [26, 3, 20]),
        kit.kill_volume('KillBeyondBreach', (-66, 1.5, 23), [8, 3, 18]),
        kit.kill_volume('KillSouthRoad', (0, 1.5, -70), [12, 3, 8]),
        kit.exit_volume('BunkerExit', (6, PIT_FLOOR + 1.5, 48.5), [4, 3, 2]),
    ]


def devices():
    gate = kit.sliding_gate('YardGate', (1, 0, 22), 6.0, 3.0, -6.2, reader_out=(4, 1.2, -0.5), reader_in=(4, 1.2, 0.5))
    leaf = gate[0]['children'][0]
    leaf['components'].insert(0, renderer(GATE_LEAF.path))
    door = kit.blast_door('BunkerDoor', (6, 0, 40))
    door['id'] = 'bunker_door'
    cable = kit.power_cable('Cable', (-3.75, 1.2, 46), 90, 'bunker_door')
    # the kit's cable is a unit cylinder: a 1.5 m length of 0.1 m cable along the wall instead, its
    # collider kept at 1.5 x 0.3 x 0.3
    cable['scale'] = [1.5, 0.1, 0.1]
    cable['components'][0]['fields']['size'] = [1, 3, 3]
    cable['components'][1]['fields']['mesh'] = 'Box'
    lock = kit.lock('LockStair', (13, 0, 32), 'x', 'key_green', '-z')
    return gate + [door, cable, lock] + kit.door('StairDoor', (13, 0, 32), 'x', '-z')


GATE_LEAF = kit.model(kit.Model('Props/Gate/RazorLeaf', 'a 6 x 3 m sliding gate of razor mesh on a steel frame',
                                {'frame': 'Materials/metal_dark', 'mesh': {'surface': 'metal', 'color': '#5a5e60'}}))
GATE_LEAF.box('frame', [6.0, 0.12, 0.12], [0, 0.1, 0]).box('frame', [6.0, 0.12, 0.12], [0, 2.9, 0])
GATE_LEAF.box('frame', [0.12, 3.0, 0.12], [-2.94, 1.5, 0]).box('frame', [0.12, 3.0, 0.12], [2.94, 1.5, 0])
GATE_LEAF.box('mesh', [5.8, 2.7, 0.02], [0, 1.5, 0])
PHONE = kit.model(kit.Model('Props/Furniture/OldPhone', 'an old black telephone with a rotary dial',
                            {'black': {'color': '#141414'}, 'dial': {'color': '#c8c0a0'}}))
PHONE.box('black', [0.22, 0.08, 0.18], [0, 0.04, 0]).box('black', [0.24, 0.05, 0.06], [0, 0.12, 0])
PHONE.add('cylinder', 'dial', [0, 0.085, 0.04], radius=0.05, height=0.01, rotation=[60, 0, 0])


def services():
    """What coins buy: the mess's vending machine, a stand of rifle rounds by the guard booth, the
    mechanic's stall in the motor pool, the money chest on tower T4 and the skins mirror by the booth
    (gone when the hunt starts)."""
    t4x, t4z = TOWERS['T4']
    return [
        kit.vending('MessVending', (-22, 0, -18.6), 0, [('drinkSmall', 3), ('energy_drink0', 3), ('chocolateBar01', 2)]),
        kit.trade_stand('BoothStand', (3.2, 0, -53.4), 0, 'ammo_assaults', 30),
        node('Mechanic', template='Services/TraderBooth', position=(-20, 0, 3.2), rotation=180),
        kit.money_chest('TowerMoneyChest', (t4x - 1.2, PLATFORM, t4z + 1.3), 0),
        kit.skins_mirror('SkinsMirror', (2.6, 0, -57), 90),
    ]


def containers():
    return [
        kit.cabinet('ArmoryCabinet', kit.GUNCAB, (-20.6, 0, -28), 270, [('ak47', 1), ('ammo_assaults', 90)], random=False),
        kit.cabinet('OfficeADrawer', kit.DESK, (22, 0, -27), 0, [('deagle', 1), ('ammo_pistols', 21)], random=False),
        kit.rubbish_bin('BinMess', (-21, 0, -24.5), [('coin', 2), ('drinkSmall', 1)]),
        kit.rubbish_bin('BinCommand', (15, 0, -17), [('coin', 2), ('chocolateBar01', 1)]),
        kit.rubbish_bin('BinMotorPool', (-24, 0, 12.8), [('coin', 3), ('energy_drink0', 1)]),
    ]


def pickups():
    return [
        item('Sniper', 'sniper0', (53, PLATFORM, 53), 45),
        item('SniperAmmo', 'ammo_snipers', (51.2, PLATFORM, 53.2), 0),
        item('Binoculars', 'binokol', (7.3, 0.9, -56.5), 90),
        item('FirstAidWashroom', 'first_aid_box', (-25, 0.02, -27.2), 0),
        item('FirstAidGuardhouse', 'first_aid_box', (19, 0.02, 27), 0),
        node('Phone', position=(18, UF + 0.75, 30), rotation=[0, 180, 0], components=[
            box_collider([0.4, 0.3, 0.4], [0, 0.1, 0]), renderer(PHONE.path), comp('SnOldPhone')]),
    ]


def hiding_spots():
    truck_cab = node('HideTruckCab', position=(-30, 0, 6), components=[
        box_collider([2.4, 2.7, 2.0], [0, 1.35, -2.3]), renderer(TRUCK.path), comp('HideTo', {'_Camera': ref('HideTruckCab_cam')})],
        children=[node('Camera', id='HideTruckCab_cam', position=(0, 2.0, -2.6), rotation=[10, 180, 0], active=False,
                       components=[kit.camera(depth=5)])])
    return [
        kit.hiding_spot('HideBarracksLocker', kit.LOCKER, (-39, 0, -18.45), 0),
        kit.hiding_spot('HideStoreroom', kit.WARDROBE, (33.5, 0, -28.6), 270),
        truck_cab,
        kit.hiding_spot('HideCrashedTruck', kit.CLOSET, (-13.6, 0, -3.6), 205),
    ]


def soldiers():
    def soldier(name, pos, yaw):
        return node(name, template='_HollowLanterns/Bots/Soldier', position=pos, rotation=[0, yaw, 0])
    return [soldier('SoldierWest', (-6, 0, 30), 90), soldier('SoldierEast', (14, 0, 44), 270)]


def lights():
    def lamp(name, pos, color='#FFA040', intensity=1.8, rng=14, shadows=False, flicker=0.1, rooms=OUTDOORS):
        return node(name, template='Props/Lantern', position=pos, override=[
            {'type': 'Light', 'fields': {'color': color, 'intensity': intensity, 'range': rng, 'shadows': shadows,
                                         'flicker': flicker, 'rooms': rooms}}])
    return node('Lights', children=[
        lamp('SodiumBarracksWest', (-34, 3.4, -17.6), shadows=True),
        lamp('SodiumBarracksEast', (-23, 3.4, -17.6)),
        lamp('SodiumMotorPool', (-28, 3.8, 1.0), shadows=True),
        lamp('SodiumCommand', (19, 3.4, -15.6)),
        lamp('GateLamp', (4.4, 3.0, -59.6), '#FFB060', 1.4, 10),
        lamp('GuardhouseWindow', (16, 2.4, 30), '#FFD090', 1.0, 8, False, 0.05, INDOORS),
        lamp('RadioRoom', (16, UF + 2.4, 30), '#FFD090', 0.8, 7, rooms=INDOORS),
    ])


def intro_rig():
    rig = kit.intro_rig('IntroRig', 'StartGameHorror1', (0, 0, 0), [], extra_children=[
        node('Anchor', id='intro_anchor', position=SPAWN)])
    # the camera shows from the start and goes with the rig at 14 s
    cam = kit.staged_camera('IntroCam', 'intro_cam', (0, 2.2, -45), (0, 1.2, -55), depth=20, on=True)
    rig['children'].insert(0, cam)
    rig['components'][0]['fields'] = {'_Player': ref('intro_anchor'), '_Camera': ref('intro_cam')}
    return rig


def rooms():
    """The barracks, the command post, the guardhouse and the guard booth on INDOORS; the doorways in
    their outer walls take both bits."""
    return Rooms([('Barracks', (-40, -0.5, -30), (-20, 3.5, -18)), ('Command', (14, -0.5, -30), (34, 3.5, -16)),
                  ('Guardhouse', (12, -0.5, 26), (20, UF + 3.3, 34)), ('GuardBooth', (4, -0.5, -58), (8, 3.0, -54))],
                 [((-34, 0, -18), 'x', 1.0), ((-23, 0, -18), 'x', 1.0), ((19, 0, -16), 'x', 1.0), ((12, 0, 30), 'z', 1.0),
                  ((4, 0, -55), 'z', 1.0)])


def level_template(L):
    geo = L.geometry_nodes()
    r = rooms()
    return {'name': 'Game0', 'comment': 'the military towers, for either character: the bunker or the police (tools/levels/build.py)',
            'components': [comp('NavRebake')],
            'children': [
                node('Geometry', children=geo + tower_pieces() + [lights()]),
                node('Markers', children=markers() + triggers()),
                node('Doors', children=r.place(devices())),
                node('Objects', children=r.place(containers() + pickups() + hiding_spots() + services())),
                node('Bots', children=soldiers()),
                r.node(),
                intro_rig(),
                node('Scripts', components=[comp('ScNeLevel1')]),
            ]}


# ---- the scene ----------------------------------------------------------------------------------

def scene():
    """R1: the ground (with the bunker's pit cut out), the one SpawnPlayer, the moon, the dusk fog and
    the loader."""
    ground = []
    for (x0, x1, z0, z1) in split_rect((-85, 85, -92, 75), [BUNKER_PIT]):
        ground.append(([x1 - x0, 0.5, z1 - z0], [(x0 + x1) / 2, -0.25, (z0 + z1) / 2]))
    parts = [{'shape': 'box', 'material': 'mud', 'size': r3(s), 'position': r3(c)} for s, c in ground]
    model = {'comment': 'the ground of the GameHorror1 scene, written by tools/levels',
             'materials': {'mud': 'Levels/Towers/Materials/mud'}, 'parts': parts}
    return model, {
        'settings': {
            'fog': {'colour': '#3A4238', 'start': 10, 'end': 55},
            'ambient': '#2A3030',
            'look': {'grain': 0.2},
            'navigation': {'cellSize': 0.25, 'cellHeight': 0.1, 'agentRadius': 0.25, 'tileSize': 64}},
        'objects': [
            {'name': 'Boot', 'comment': 'services, controls, HUD, player, fade-in', 'components': [{'type': 'LoadGame'}]},
            {'name': 'SpawnPlayer', 'position': list(SPAWN), 'rotation': [0, 0, 0], 'components': [{'type': 'SpawnPlayer'}]},
            {'name': 'Ground', 'comment': 'the compound\'s mud, with the bunker pit cut out',
             'components': [{'type': 'MeshRenderer', 'fields': {'model': 'Levels/Towers/Ground'}},
                            {'type': 'NavObstacle', 'fields': {'carve': False, 'size': [0.01, 0.01, 0.01]}}] +
                           [{'type': 'BoxCollider', 'fields': {'size': r3(s), 'center': r3(c)}} for s, c in ground]},
            {'name': 'Dusk', 'rotation': [18, 240, 0], 'comment': 'the last grey-green light of an overcast dusk',
             'components': [{'type': 'Light', 'fields': {'type': 'Directional', 'color': '#8A9A88', 'intensity': 0.5,
                                                         'shadows': True}}]},
            {'name': 'LoadLevel', 'comment': 'puts the towers in', 'components': [{'type': 'ShLoadGame1'}]},
        ]}


# ---- stagings (location coordinates) --------------------------------------------------------------

def clip(curves, length, loop=False, events=()):
    return {'loop': loop, 'length': length, 'curves': curves, 'events': list(events)}


def curve(path, prop, keys):
    return {'path': path, 'property': prop, 'keys': [[t, r3(v) if isinstance(v, (list, tuple)) else v] for t, v in keys]}


def one_state(name, clip_path):
    return {'parameters': [], 'defaultState': name, 'states': [{'name': name, 'clip': clip_path}], 'transitions': []}


def staging_files():
    """The police arrival, the two win stagings and the wolf's kill scene, with their clips."""
    files = {}
    # the police arrival: the car drives in from the fog to inside the main gate in 4 s and stays
    files[STAGING + '/PoliceArrive.clip.json'] = clip([
        curve('Car', 'position', [(0, (0, 0, -80)), (2.5, (0, 0, -62)), (4, (-6, 0, -56))]),
        curve('Car', 'rotation', [(0, (0, 0, 0)), (2.5, (0, 0, 0)), (4, (0, -40, 0))]),
    ], 5)
    files[STAGING + '/PoliceArrive.ctrl.json'] = one_state('arrive', STAGING + '/PoliceArrive')
    booth_cam = (6, 2.4, -53.6)
    files[POLICE_ARRIVAL + '.tpl.json'] = {
        'name': 'PromoPolice0', 'comment': 'the police arrive at the main gate, seen from the guard booth; the car stays',
        'components': [comp('Animator', {'controller': STAGING + '/PoliceArrive'}),
                       comp('PromoPolice0script', {'Camera': ref('police_cam')})],
        'children': [
            kit.police_car('Car', (0, 0, -80), 0),
            node('Camera', id='police_cam', position=booth_cam, rotation=kit.look_rotation(booth_cam, (-3, 0.8, -60)),
                 components=[kit.camera(depth=20)]),
            node('Siren', position=(0, 0, -62), components=[comp('Light', {'type': 'Point', 'color': '#3050FF', 'intensity': 2.0,
                                                                            'range': 12, 'flicker': 0.9})]),
        ]}
    # the drive-off: the car backs round and leaves south through the gate into the fog (9 s)
    files[STAGING + '/PoliceLeave.clip.json'] = clip([
        curve('Car', 'position', [(0, (-6, 0, -56)), (2, (-2, 0, -58)), (4, (0, 0, -64)), (9, (0, 0, -96))]),
        curve('Car', 'rotation', [(0, (0, 140, 0)), (2, (0, 170, 0)), (4, (0, 180, 0)), (9, (0, 180, 0))]),
        curve('Camera', 'position', [(0, (-9, 2.2, -50)), (9, (-2, 3.0, -58))]),
    ], 9)
    files[STAGING + '/PoliceLeave.ctrl.json'] = one_state('leave', STAGING + '/PoliceLeave')
    files[WIN_POLICE + '.tpl.json'] = {
        'name': 'PromoWin3Police', 'comment': 'the police car leaves through the main gate with the player (9 s, then "Win")',
        'components': [comp('Animator', {'controller': STAGING + '/PoliceLeave'}), comp('_ScNeWin3')],
        'children': [
            node('Car', position=(-6, 0, -56), components=[renderer(kit.POLICE.path)]),
            node('Camera', position=(-9, 2.2, -50), rotation=kit.look_rotation((-9, 2.2, -50), (0, 0.8, -66)),
                 components=[kit.camera(depth=30)]),
            node('Siren', position=(0, 3, -60), components=[comp('Light', {'type': 'Point', 'color': '#3050FF', 'intensity': 2.0,
                                                                          'range': 14, 'flicker': 0.9})]),
        ]}
    # the descent: from the ramp foot past the blast doors into the dark (13 s)
    files[STAGING + '/BunkerDescent.clip.json'] = clip([
        curve('Camera', 'position', [(0, (6, 1.2, 38)), (4, (6, 0.4, 42.5)), (9, (6, -2.0, 46.5)), (13, (6, -1.9, 49.2))]),
        curve('Camera', 'rotation', [(0, (8, 0, 0)), (4, (20, 0, 0)), (9, (12, 0, 0)), (13, (0, 0, 0))]),
        curve('Lamp', 'active', [(0, True), (11, False)]),
    ], 13)
    files[STAGING + '/BunkerDescent.ctrl.json'] = one_state('descend', STAGING + '/BunkerDescent')
    files[WIN_BUNKER + '.tpl.json'] = {
        'name': 'PromoWinBunker0', 'comment': 'down the bunker stair past the open blast doors into the dark (13 s, then "Win")',
        'components': [comp('Animator', {'controller': STAGING + '/BunkerDescent'}), comp('_ScNeWin666')],
        'children': [
            node('Camera', position=(6, 1.2, 38), components=[kit.camera(depth=30)]),
            node('Lamp', position=(6, -1.0, 48), components=[comp('Light', {'type': 'Point', 'color': '#FF4020', 'intensity': 1.4,
                                                                           'range': 7, 'flicker': 0.3})]),
        ]}
    # the wolf's kill, placed where the wolf stood and facing as it did: it leaps at the player's view
    # 2.4 m ahead of it, and the camera falls backward at 1.8 s (WolfKill0)
    files[STAGING + '/WolfKill.clip.json'] = clip([
        curve('Wolf', 'position', [(0, (0, 0, 0)), (0.5, (0, 0, 0.4)), (1.2, (0, 0.45, 1.3)), (1.8, (0, 0.2, 1.6))]),
    ], 4)
    files[STAGING + '/WolfKill.ctrl.json'] = one_state('kill', STAGING + '/WolfKill')
    cam = (0, 1.5, 2.6)
    files[WOLF_KILL + '.tpl.json'] = {
        'name': 'Wolf0kill0', 'comment': 'the wolf\'s kill: it leaps out of the dark at the player; the camera falls backward',
        'components': [comp('Animator', {'controller': STAGING + '/WolfKill'}), comp('WolfKill0', {'_Camera': ref('wolf_cam')})],
        'children': [
            node('Wolf', template='_HollowLanterns/Bots/WolfFigure'),
            node('Camera', id='wolf_cam', position=cam, rotation=kit.look_rotation(cam, (0, 0.8, 0)),
                 components=[kit.camera(depth=30, far=40)]),
            node('Lamp', position=(0.8, 2.2, 1.5), components=[comp('Light', {'type': 'Point', 'color': '#B0B8C0', 'intensity': 1.2,
                                                                             'range': 6})]),
        ]}
    return files


def towers_files():
    L = build()
    files = {}
    files[LEVEL + '.tpl.json'] = level_template(L)
    ground, sc = scene()
    files['Levels/Towers/Ground.model.json'] = ground
    files['Scenes/GameHorror1.scene.json'] = sc
    objs = [o for o in sc['objects'] if o['name'] != 'LoadLevel']
    objs.append({'name': 'Level', 'template': LEVEL})
    files['tests/e2e/assets/Scenes/GameHorror1Achiv3.scene.json'] = dict(sc, objects=objs)
    files.update(staging_files())
    files.update(L.files)
    return files
