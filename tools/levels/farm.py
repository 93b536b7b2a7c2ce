"""Location 2, the neighbour's farm (scene "GameHorror2"): the clearing in the fog woods with the lane
and the stalled van, the farmhouse on two floors with cellar, the barn with its hayloft, the tractor
shed, the coop, the well, the outhouse, the orchard, the raspberry fence, the creek with its
footbridge, the smokehouse in the woods and the forest path; the sets Achiv1 (Olivia, out of gas)
and Achiv4 (Liam, into the forest), the free farm Game0, and the two win stagings, all authored in
the farm's own coordinates.

The origin is the centre of the farmhouse. Every figure here is in docs/levels.md's terms; where the
data departs from the level design the comment says so."""
import kit
from levelkit import Level, Rooms, split_rect, node, comp, ref, box_collider, renderer, door as opening, window, r3, OUTDOORS, INDOORS

TEMPLATE_ROOT = '_HollowLanterns/Levels/2'
ACHIV1 = TEMPLATE_ROOT + '/Achiv1/Game0'
ACHIV4 = TEMPLATE_ROOT + '/Achiv4/Game0'
FREE = TEMPLATE_ROOT + '/Game0'
FARM = TEMPLATE_ROOT + '/Farm'
WINS = '_HollowLanterns/Scenes/GameHorror/TheEnd/Win'
WIN_VAN = WINS + '/1/PromoWin'
WIN_FOREST = WINS + '/4/PromoWin4'

GF, UF, CELLAR = 0.0, 3.0, -3.0
SLAB = 0.25
SPAWN = (2, 0, -33)
LIAM_SPAWN = (48, 0, -5)
# The cellar stair: 4.7 m of run for the 3 m drop (32.5 deg) does not fit the 1 m the design gives
# it, so it runs east along the pantry's north wall from a landing by the cellar door and on under
# the washroom, whose floor is open over it behind a rail.
CELLAR_STAIR = (1.3, 6.0, 4.7, 5.9)     # x0, x1, z0, z1; top at x 1.3, foot at x 6
CELLAR_DOOR = (0.8, GF, 4.7)            # in the stairwell's south wall (the design's (2, 0, 5.5))
MAIN_STAIR = (-7.0, -1.0, 4.4, 5.8)     # rises east to the landing
FARMHOUSE = (-8, 8, -6, 6)


def build():
    L = Level('the neighbour\'s farm', 'Levels/Farm')
    L.tint('siding', 'planks', '#8a7458')
    L.tint('barnred', 'planks', '#6e2a22')
    L.tint('shingle', 'planks', '#3a3430')
    L.tint('lane', 'gravel', '#6a6050')
    L.tint('mud', 'dirt', '#4a3e2e')
    L.tint('hay', 'fabric', '#b8984a')
    L.tint('bark', 'planks', '#3a2c20')
    L.tint('pine', 'grass', '#1e3024')
    L.tint('stone', 'concrete', '#7a766c')
    L.tint('water', 'glass', [0.16, 0.22, 0.25, 0.85], transparent=True)
    L.tint('mist', 'glass', [0.62, 0.66, 0.7, 0.22], transparent=True, doubleSided=True)
    L.tint('wallpaper_farm', 'wallpaper', '#a89878')
    L.tint('window_lit', 'glass', '#ffd890', emissive='#c89040')
    clearing(L)
    farmhouse(L)
    barn(L)
    yard_buildings(L)
    creek_and_woods(L)
    return L


# ---- the clearing ---------------------------------------------------------------------------------

def clearing(L):
    g = L.chunk('Clearing')
    # the farm's ground for navigation (the scene's grass carries the player and is not baked): the
    # clearing with the farmhouse's cellar cut out, the woods track from the smokehouse to the
    # footbridge, and the forest path
    for (x0, x1, z0, z1) in split_rect((-60, 60, -60, 46), [FARMHOUSE]):
        g.box(None, (x0, -0.5, z0), (x1, 0, z1), 'solid', render=False)
    g.box(None, (-10, -0.5, 46), (60, 0, 52), 'solid', render=False)    # the creek's far bank is the woods
    g.box(None, (-50, -0.5, 50), (-26, 0, 86), 'solid', render=False)
    g.box(None, (6, -0.5, 52), (14, 0, 84), 'solid', render=False)
    # the lane south from the yard gate into the fog, the yard in front of the house
    g.box('lane', (-3, -0.04, -75), (3, 0.01, -14), None)
    g.box('mud', (-10, -0.04, -14), (10, 0.01, -9), None)
    g.box('mud', (6, -0.04, 40), (14, 0.012, 84), None)                 # the forest path
    # the yard gate (open) and a post-and-rail fence either side of it
    for x in (-3.2, 3.2):
        g.box('bark', (x - 0.12, 0, -14.12), (x + 0.12, 2.2 if x < 0 else 1.6, -13.88), 'solid')
    g.turned_box('planks', (3.0, 1.1, 0.06), (4.5, 0.65, -15.3), [0, 60, 0], None)
    for (a, b) in (((-14, -14), (-3.3, -14)), ((3.3, -14), (14, -14))):
        g.railing('planks', a, b, 0, 1.1, 2.5)
    # the east field fence Liam comes over
    g.railing('planks', (51, -16), (51, 6), 0, 1.1, 2.5)
    # the well: a stone parapet 0.8 m high, two posts and a little roof
    g.shape('cylinder', 'stone', (-18, 0.4, -10), radius=0.8, height=0.8, segments=16)
    g.box(None, (-18.8, 0, -10.8), (-17.2, 0.8, -9.2), 'solid', render=False)
    for x in (-18.7, -17.3):
        g.box('bark', (x - 0.06, 0.8, -10.06), (x + 0.06, 2.2, -9.94), None)
    g.turned_box('shingle', (1.8, 0.06, 1.0), (-18, 2.3, -10.35), [-30, 0, 0], None)
    g.turned_box('shingle', (1.8, 0.06, 1.0), (-18, 2.3, -9.65), [30, 0, 0], None)
    # the orchard (the trees are their own objects) and the raspberry fence's rails
    g.box('mud', (30, -0.04, 22), (50, 0.008, 44), None)
    g.railing('planks', (-20, -20), (-10, -20), 0, 1.0, 2.5)
    # the fog boundary, 10 m beyond the kill bands (the player only)
    for lo, hi in [((-70, 0, -66), (-69, 4, 74)), ((69, 0, -66), (70, 4, 74)), ((-70, 0, -66), (70, 4, -65)),
                   ((-70, 0, 73), (70, 4, 74))]:
        g.box(None, lo, hi, 'player', render=False)


def farmhouse(L):
    """x -8..8, z -6..6: living room and kitchen at the front, the stair hall, pantry (with the cellar
    stair) and washroom behind; two bedrooms, landing, bathroom and box room above; the cellar's
    workshop and boiler room; the porch on the south face."""
    x0, x1, z0, z1 = FARMHOUSE
    s = L.chunk('FarmhouseShell', rooms=OUTDOORS)  # its inner skins belong to the inside
    h = s.inner_to = L.chunk('FarmhouseInside', rooms=INDOORS)
    s.wall('siding', (x0 - 0.1, z0), (x1 + 0.1, z0), GF, UF, 0.2, [opening(0), window(-5), window(5, glass='window_lit')],
           'wallpaper_farm', 1)
    s.wall('siding', (x0 - 0.1, z0), (x1 + 0.1, z0), UF, 3.0, 0.2, [window(-4), window(4)], 'wallpaper_farm', 1)
    # the back door stands at x -0.5, beside the hall | pantry wall (the design's x 0)
    s.wall('siding', (x0 - 0.1, z1), (x1 + 0.1, z1), GF, UF, 0.2, [opening(-0.5), window(6)], 'plaster', -1)
    s.wall('siding', (x0 - 0.1, z1), (x1 + 0.1, z1), UF, 3.0, 0.2, [window(-4), window(6)], 'plaster', -1)
    for (x, side) in ((x0, 1), (x1, -1)):
        s.wall('siding', (x, z0), (x, z1), GF, UF, 0.2, [window(-3)], 'wallpaper_farm', side)
        s.wall('siding', (x, z0), (x, z1), UF, 3.0, 0.2, [window(-3)], 'wallpaper_farm', side)
    s.gable_roof('shingle', x0 - 0.1, x1 + 0.1, z0 - 0.1, z1 + 0.1, 6.0, 2.8, overhang=0.6, gable_mat='siding')
    s.box('stone', (3.2, 6.0, 1.0), (4.2, 9.6, 2.0), None)                  # the chimney over the boiler
    # the porch: boards, posts and a lean-to roof
    s.slab('planks', x0, x1, -9, z0, -0.05, 0.08)
    for x in (-7.8, -2.6, 2.6, 7.8):
        s.box('bark', (x - 0.08, 0.08, -8.95), (x + 0.08, 2.8, -8.8), 'solid')
    s.turned_box('shingle', (16.4, 0.08, 3.4), (0, 2.95, -7.5), [-8, 0, 0], None)

    cx0, cx1, cz0, cz1 = CELLAR_STAIR
    mx0, mx1, mz0, mz1 = MAIN_STAIR
    h.slab('floorboards', x0, x1, z0, z1, GF - SLAB, GF, holes=[(cx0, cx1, cz0, cz1)])
    h.slab('plaster', x0, x1, z0, z1, UF - SLAB - 0.01, UF - 0.2, holes=[(mx0, mx1, mz0, mz1)], collide=None)
    h.slab('floorboards', x0, x1, z0, z1, UF - 0.2, UF, holes=[(mx0, mx1, mz0, mz1)])
    h.slab('plaster', x0, x1, z0, z1, UF + 2.8, UF + 2.9, collide='solid')
    w = h.wall
    # ground floor
    w('wallpaper_farm', (x0, 1), (x1, 1), GF, UF, 0.15, [opening(-4), opening(2), opening(6)])
    w('wallpaper_farm', (0, -4.6), (0, 1), GF, UF, 0.15, [opening(-2)])      # living | kitchen (a vestibule behind the front door)
    w('plaster', (0, 1), (0, z1), GF, UF, 0.15)                             # hall | pantry
    w('plaster', (4, 1), (4, cz0), GF, UF, 0.15)                            # pantry | washroom
    w('plaster', (0, cz0), (4.0, cz0), GF, UF, 0.15, [opening(CELLAR_DOOR[0])])  # the stairwell's wall
    h.box('plaster', (4.0, GF, cz0 - 0.08), (6.1, GF + 1.0, cz0 + 0.02), 'solid')  # the washroom's parapet over the stair
    h.box('plaster', (6.0, GF, cz0), (6.1, GF + 1.0, z1), 'solid')
    h.stair('floorboards', cx0, cx1, cz0, cz1, CELLAR, GF, rising='-x', solid_below=CELLAR)
    h.stair('floorboards', mx0, mx1, mz0, mz1, GF, UF, rising='+x', solid_below=GF)
    h.railing('planks', (mx0, mz0), (mx1, mz0), UF, 1.0)
    h.railing('planks', (mx0, mz0), (mx0, mz1), UF, 1.0)
    # upper floor
    w('wallpaper_farm', (x0, 1), (x1, 1), UF, 2.8, 0.15, [opening(-4)])
    w('wallpaper_farm', (0, z0), (0, 1), UF, 2.8, 0.15, [opening(-2.5)])    # bedroom 1 | bedroom 2
    w('plaster', (0, 1), (0, z1), UF, 2.8, 0.15, [opening(3)])              # landing | bathroom
    w('plaster', (4, 1), (4, z1), UF, 2.8, 0.15, [opening(3)])              # bathroom | box room
    # furniture merged into the house
    P = h.prop
    P(kit.STOVE, (2, GF, -5.6), 0)
    P(kit.SMALLTABLE, (4, GF, -2.5))
    for (x, z, y) in ((3.3, -2.5, 90), (4.7, -2.5, 270)):
        P(kit.CHAIR, (x, GF, z), y)
    P(kit.SOFA, (-4, GF, -1.5), 180)
    P(kit.FIREPLACE, (-7.6, GF, -3.5), 90)
    P(kit.TUB, (6, GF, 2.2), 90)
    P(kit.BED, (-4, UF, -4.5), 180)
    P(kit.BED, (3.5, UF, -4.5), 180)
    P(kit.TUB, (2, UF, 2.2), 90)
    P(kit.CRATE, (5, UF, 5.2), 20)
    h.lantern('LampKitchen', (4, 2.55, -2.5), '#FFC080', 1.0, 8, False, 0.12)
    s.lantern('LampPorch', (0, 2.5, -6.6), '#FFB060', 1.6, 10, False, 0.2)  # the porch's: outside
    # the cellar
    c = L.chunk('Cellar', rooms=INDOORS)
    c.slab('concrete', x0, x1, z0, z1, CELLAR - 0.25, CELLAR)
    c.room(x0, x1, z0, z1, CELLAR, -SLAB - CELLAR, {'S': ('concrete',), 'N': ('concrete',), 'W': ('concrete',),
                                                    'E': ('concrete',)}, 0.3)
    c.wall('concrete', (0, z0), (0, cz0 - 0.1), CELLAR, -SLAB - CELLAR, 0.2, [opening(-1)])
    c.prop(kit.BENCH, (-5, CELLAR, -5.5), 0)                               # the workshop bench (a can)
    c.prop(kit.BOILER, (5.5, CELLAR, -4.8), 0)
    c.prop(kit.SHELF, (-1.5, CELLAR, -5.7), 0)
    c.lantern('LampCellar', (-4, CELLAR + 2.4, 0), '#FFB870', 0.7, 7, False, 0.2)


def barn(L):
    """x -32..-12, z 14..28, 7 m high: double doors (4 m) in the south face at x -22, the hayloft at
    y 4 over x -32..-24 with its ladder, the stalls along the east side, an oil lamp."""
    b = L.chunk('Barn')
    x0, x1, z0, z1 = -32, -12, 14, 28
    b.slab('planks', x0, x1, z0, z1, -0.05, 0.04)
    b.room(x0, x1, z0, z1, 0, 4.6, {'S': ('barnred', [opening(-22, 4.0)]), 'N': ('barnred',), 'W': ('barnred',), 'E': ('barnred',)})
    b.gable_roof('shingle', x0 - 0.1, x1 + 0.1, z0 - 0.1, z1 + 0.1, 4.6, 2.4, overhang=0.5, ridge='z', gable_mat='barnred')
    b.slab('planks', x0, -24, z0, z1, 3.8, 4.0)                            # the hayloft
    b.railing('planks', (-24, z0), (-24, 19.4), 4.0, 1.0)
    b.railing('planks', (-24, 20.6), (-24, z1), 4.0, 1.0)
    for z in (15.5, 22.5):
        b.box('bark', (-24.15, 0, z - 0.15), (-23.85, 3.8, z + 0.15), 'solid')
    # hay on the loft, the stalls
    b.box('hay', (-31.8, 4.0, 14.2), (-29, 5.0, 16.4), 'solid')
    for z in (17.5, 21, 24.5):
        b.box('planks', (-16, 0, z - 0.05), (-12, 1.3, z + 0.05), 'solid')
    b.box('planks', (-29.5, 0, 16.2), (-26.5, 1.2, 16.3), 'solid')        # the west stall (a can)
    b.box('planks', (-16.6, 0, 15.4), (-15.4, 0.95, 16.6), 'solid')        # the crate the machete lies on
    b.lantern('OilLamp', (-19, 3.2, 21), '#FFA040', 1.4, 12, True, 0.3)


def yard_buildings(L):
    # the tractor shed, open to the south: the bench (a can), the tool bench (the axe), the tractor
    t = L.chunk('TractorShed')
    x0, x1, z0, z1 = 14, 26, 14, 22
    t.slab('concrete', x0, x1, z0, z1, -0.05, 0.03)
    t.room(x0, x1, z0, z1, 0, 3.6, {'N': ('siding',), 'W': ('siding',), 'E': ('siding',)})
    t.box('shingle', (x0 - 0.3, 3.6, z0 - 0.4), (x1 + 0.3, 3.75, z1 + 0.3), 'solid')
    for x in (14.1, 20, 25.9):
        t.box('bark', (x - 0.1, 0, z0 + 0.05), (x + 0.1, 3.6, z0 + 0.25), 'solid')
    t.box('planks', (21, 0, 19.5), (23.5, 0.9, 21.6), 'solid')             # the bench
    t.box('planks', (17, 0, 19.6), (19, 0.8, 21.6), 'solid')               # the tool bench
    t.box('rust', (15.2, 0.6, 15.5), (17.6, 1.8, 19), 'solid')             # the tractor
    t.box('rust', (15.5, 1.8, 17.2), (17.3, 2.6, 18.6), 'solid')
    for (x, z, r) in ((15.0, 15.9, 0.5), (17.8, 15.9, 0.5), (15.0, 18.6, 0.75), (17.8, 18.6, 0.75)):
        t.shape('cylinder', 'metal_dark', (x, r, z), radius=r, height=0.4, rotation=[0, 0, 90])
    # the coop, door on the west side
    c = L.chunk('Coop')
    c.slab('planks', 28, 34, -4, 2, -0.05, 0.05)
    c.room(28, 34, -4, 2, 0, 2.5, {'W': ('siding', [opening(-1)]), 'E': ('siding',), 'N': ('siding',), 'S': ('siding', [window(31, 1.0, 1.2, 1.8)])})
    c.box('shingle', (27.7, 2.5, -4.3), (34.3, 2.65, 2.3), 'solid')
    c.box('hay', (32.5, 0, -3.8), (33.8, 0.8, 1.8), 'solid')
    # the outhouse is a hiding spot of its own (see OUTHOUSE)


def creek_and_woods(L):
    w = L.chunk('CreekAndWoods')
    # the creek (the bots cross at the footbridge only) and its mist
    w.box('water', (-55, -0.03, 46), (-10, 0.004, 50), None)
    w.navblock((-55, 0, 46), (-31.1, 2, 50))
    w.navblock((-28.9, 0, 46), (-10, 2, 50))
    for x in (-47, -30, -16):
        w.box('mist', (x - 8, 0.25, 45.5), (x + 8, 0.26, 50.5), None)
    # the footbridge, 2 x 6 m, north-south
    w.box('planks', (-31, 0, 45), (-29, 0.15, 51), 'solid')
    w.railing('bark', (-31, 45), (-31, 51), 0.15, 0.9)
    w.railing('bark', (-29, 45), (-29, 51), 0.15, 0.9)
    # the smokehouse: the lair in the woods, its door to the south
    s = L.chunk('Smokehouse')
    s.slab('mud', -48, -42, 77, 83, -0.05, 0.03)
    s.room(-48, -42, 77, 83, 0, 2.6, {'S': ('bark', [opening(-45, 1.2)]), 'N': ('bark',), 'W': ('bark',), 'E': ('bark',)})
    s.box('shingle', (-48.3, 2.6, 76.7), (-41.7, 2.75, 83.3), 'solid')
    s.box('stone', (-46, 2.75, 80.5), (-45.2, 4.2, 81.3), None)
    # the fog woods: pines all round the clearing, where no one walks (no collision)
    t = L.chunk('Woods', shadows=False)

    def pine(x, z, hgt):
        t.shape('cylinder', 'bark', (round(x, 2), hgt / 2, round(z, 2)), radius=0.3, height=hgt, segments=8)
        t.shape('cone', 'pine', (round(x, 2), hgt * 0.62, round(z, 2)), radius=2.4, height=hgt * 0.8, segments=10)
    seed = 7
    for i in range(150):
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        a = seed / float(1 << 31)
        seed = (seed * 1103515245 + 12345) % (1 << 31)
        b = seed / float(1 << 31)
        x, z = -80 + 160 * a, -78 + 170 * b
        inside = -57 < x < 57 and -53 < z < 53
        on_path = 4 < x < 16 and z > 38
        on_track = -50 < x < -26 and z > 50
        if inside or on_path or on_track:
            continue
        hgt = 7 + 5 * ((i * 37) % 10) / 10
        pine(x, z, hgt)
    # the forest path runs between two rows of pines, so that from the field and in Liam's way out
    # (PromoWin4 walks up it) it reads as a way into the woods and not as open ground in the fog
    for i in range(12):
        z = 54 + 4.5 * i
        pine(3.4 - 0.8 * (i % 2), z, 8 + (i * 3) % 4)
        pine(16.6 + 0.8 * ((i + 1) % 2), z + 2.2, 8 + (i * 5) % 4)


# ---- farm models of their own -------------------------------------------------------------------

PF = 'Props/Farm/'
HAYBALES = kit.furniture(PF + 'HayBales', 'three hay bales stacked against a wall with a gap behind, facing -z',
                         {'hay': {'surface': 'fabric', 'color': '#b8984a'}},
                         [('hay', [1.6, 0.8, 0.9], [0, 0.4, 0]), ('hay', [1.6, 0.8, 0.9], [0, 1.2, 0]),
                          ('hay', [1.2, 0.8, 0.9], [0.2, 2.0, 0])])
HAYPILE = kit.furniture(PF + 'HayPile', 'a heap of loose hay, facing -z', {'hay': {'surface': 'fabric', 'color': '#c0a050'}},
                        [('hay', [1.6, 1.3, 1.2], [0, 0.65, 0])])
OUTHOUSE = kit.furniture(PF + 'Outhouse', 'a 2 x 2 m plank outhouse with a heart cut in its door, facing -z',
                         {'wood': {'surface': 'planks', 'color': '#6a5640'}, 'dark': {'color': '#141010'}},
                         [('wood', [2.0, 2.3, 2.0], [0, 1.15, 0]), ('wood', [2.2, 0.08, 2.2], [0, 2.34, 0]),
                          ('dark', [0.16, 0.14, 0.02], [0, 1.8, -1.01])])
FOOD_TREE = 'Props/Food/AppleTree'
FOOD_BUSH = 'Props/Food/RaspberryBush'


# ---- placements -----------------------------------------------------------------------------------

def item(name, item_name, pos, yaw=0):
    return node(name, template='Objects/' + item_name, position=pos, rotation=[0, yaw, 0])


def markers_shared():
    m = kit.marker
    cp0 = [(0, 0, 10), (0, 0, -8), (4, 0, -2), (-4, UF, 3), (-22, 0, 10), (20, 0, 17), (31, 0, -7), (-18, 0, -12)]
    cp1 = [(40, 0, 32), (12, 0, 7), (-15, 0, -22), (-6, 0, -20)]
    out = [m(f'ClassPoints0_{i}', 'ClassPoints0', p) for i, p in enumerate(cp0)]
    out += [m(f'ClassPoints1_{i}', 'ClassPoints1', p) for i, p in enumerate(cp1)]
    out.append(m('SpawnEnemy0', 'ScNeSpawnEnemy0', (-45, 0, 80)))
    return out


def kill_bands():
    """TriggerKillShAlways 4 m deep along every clearing edge but the forest path's, and along both
    sides of the path beyond z 60; the band across the path is the set's."""
    k = kit.kill_volume
    return [
        k('KillSouthLane', (0, 1.5, -49), [118, 3, 6]),
        k('KillWest', (-57, 1.5, 1), [4, 3, 106]),
        k('KillEast', (57, 1.5, 1), [4, 3, 106]),
        k('KillNorthWest', (-27, 1.5, 54), [62, 3, 4]),     # beyond the creek and the bridge
        k('KillNorthEast', (36.5, 1.5, 54), [45, 3, 4]),
        k('KillPathWest', (4, 1.5, 75), [4, 3, 30]),
        k('KillPathEast', (16, 1.5, 75), [4, 3, 30]),
    ]


def triggers_shared():
    return [kit.trigger('TriggerEnemyEnter', (-30, 1.5, 48), [3, 3, 6], 'TriggerEnemyEnter')] + kill_bands()


# the twelve container slots: (id, model, position, yaw, where)
SLOTS = [
    (10, kit.DRAWERS, (7.5, GF, -3), 270, 'kitchen dresser'),
    (11, kit.CUPBOARD, (7.5, GF, 0), 270, 'fridge'),
    (12, kit.SIDEBOARD, (-7.5, GF, -1.5), 90, 'living-room sideboard'),
    # the coat chest stands by the hall's west wall: at the design's (-4, 2) it shut the doorway from
    # the living room (0.6 m between it and the wall, for a body 0.7 m wide)
    (13, kit.CHEST, (-6.3, GF, 1.65), 0, 'coat chest'),
    (14, kit.WARDROBE, (-7.5, UF, -1.5), 90, 'bedroom-1 wardrobe'),
    (15, kit.DRAWERS, (7.5, UF, -2.5), 270, 'bedroom-2 drawers'),
    (16, kit.CABINET, (1.2, UF, 5.5), 180, 'bathroom cabinet'),
    (17, kit.CHEST, (6, UF, 4), 0, 'box-room trunk'),
    (18, kit.TOOLBOX, (-7, CELLAR + 0.9, -4), 90, 'workshop toolbox'),
    (19, kit.LOCKER, (-7.5, CELLAR, 3), 90, 'workshop locker'),
    (20, kit.CRATE, (6, CELLAR, 2.5), 0, 'boiler crate'),
    (21, kit.GUNCAB, (-3, CELLAR, 5.5), 180, 'cellar gun safe'),
]
LOOT = [('coin', 2), ('cash_doll', 2), ('apple', 2), ('drinkSmall', 1), ('first_aid_box', 1)]


def slot(sid, scripted, loot=None):
    s = next(x for x in SLOTS if x[0] == sid)
    _, mdl, pos, yaw, where = s
    if scripted:
        return kit.script_slot(f'Slot{sid}', mdl, pos, yaw, sid)
    return kit.cabinet(f'Loot{sid}', mdl, pos, yaw, loot or LOOT)


def hiding_spots():
    return [
        kit.hiding_spot('HideOuthouse', OUTHOUSE, (12, 0, 10), 0, (0, 1.5, -0.8)),
        kit.hiding_spot('HideBoxRoomCupboard', kit.CLOSET, (7.5, UF, 2), 90),
        kit.hiding_spot('HidePantryCupboard', kit.PANTRY, (0.45, GF, 3), 270),
        kit.hiding_spot('HideShedBales', HAYBALES, (25, 0, 21), 90, (0, 1.5, -0.6)),
        kit.hiding_spot('HideHayloft', HAYPILE, (-31, 4.0, 27), 180, (0, 1.2, -0.7)),
    ]


def orchard():
    out = []
    for i, (x, z) in enumerate(((33, 26), (41, 25), (47, 28), (34, 36), (42, 38), (47, 41))):
        out.append(node(f'AppleTree{i}', template=FOOD_TREE, position=(x, 0, z), rotation=[0, (i * 47) % 360, 0]))
    for i, x in enumerate((-18.5, -16, -13.5, -11)):
        out.append(node(f'RaspberryBush{i}', template=FOOD_BUSH, position=(x, 0, -20.6), rotation=[0, (i * 71) % 360, 0]))
    return out


def objects_shared():
    return hiding_spots() + orchard() + [
        kit.ladder('HayloftLadder', (-23.55, 0, 20), 90, 4.0),
        kit.rubbish_bin('PorchBinWest', (-3.5, 0.08, -8.6), [('applecore', 2), ('coin', 2), ('drinkSmall', 1)]),
        kit.rubbish_bin('PorchBinEast', (3.5, 0.08, -8.6), [('applecore', 2), ('coin', 2), ('drinkSmall', 1)]),
        item('Axe', 'axe', (18, 0.8, 20.6), 90),
        item('Machete', 'machete', (-16, 0.95, 16), 90),
    ] + services()


def services():
    """What coins buy: the courier trader at the lane gate, the honesty-box stand of energy drinks,
    the money chest in the hayloft and the skins mirror on the porch (gone when the hunt starts)."""
    return [
        node('Courier', template='Services/TraderBooth', position=(6, 0, -40), rotation=270),
        kit.trade_stand('HonestyBox', (6, 0, -20), 0, 'energy_drink0', 1),
        kit.money_chest('HayloftMoneyChest', (-27, 4.0, 26), 0),
        kit.skins_mirror('SkinsMirror', (-6, 0.08, -7.4), 0),
    ]


# (name, centre, wall along, swings into, hinge side, trigger's reach into that side). The front door
# swings out onto the porch: swung in, its leaf closed the vestibule's way into the kitchen. The cellar
# door swings onto the stair's landing from its west jamb: hung at the east jamb it stood open across
# the top of the stair. Its hinge is 0.3 m from the hall | pantry wall, so standing open a full trigger
# reached through that wall into the hall by the back door, and a maniac coming in there shut the door
# on a player in the cellar; its trigger stops at the wall.
DOORS = [
    ('FrontDoor', (0, GF, -6), 'x', '-z', None, None),
    ('BackDoor', (-0.5, GF, 6), 'x', '-z', None, None),
    ('CellarDoor', CELLAR_DOOR, 'x', '+z', 'west', 0.3),
    ('CoopDoor', (28, 0, -1), 'z', '+x', None, None),
]


def rooms():
    """The farmhouse with its cellar on INDOORS; its front and back doors take both bits."""
    x0, x1, z0, z1 = FARMHOUSE
    return Rooms([('Farmhouse', (x0, CELLAR - 0.5, z0), (x1, UF + 5.0, z1))],
                 [(d[1], d[2], 1.0) for d in DOORS])


def doors(barn_lock):
    out = []
    for (name, c, along, opens, hinge, reach) in DOORS:
        out += kit.door(name, c, along, opens, hinge=hinge, open_reach=reach)
    out += kit.door('BarnDoor', (-22, 0, 14), 'x', '+z', 4.0, double=True)
    out.append(kit.lock('LockCellar', CELLAR_DOOR, 'x', 'key_blue', '-z'))
    if barn_lock:
        out.append(kit.lock('LockBarn', (-22, 0, 14), 'x', 'key_green', '-z', 4.0))
    return out


def van():
    """CarHippieVanGame2, object 5: the pivot at the fuel flap on the east side (-1, 0, -31); the body
    centred at (-2, 0, -30), facing north."""
    return node('CarHippieVanGame2', position=(-1, 0, -31), rotation=[0, 0, 0], id='van', components=[
        box_collider([2.1, 2.3, 5.1], [-1.0, 1.2, 1.0]), comp('CarHippieVanGame2'), comp('ObjectId', {'_id': 5})],
        children=[node('Body', position=[-2.0, 0, 1.0], components=[renderer(kit.VAN_FULL.path)]),
                  node('FuelFlap', position=[0.02, 1.0, 0], components=[
                      comp('MeshRenderer', {'mesh': 'Box', 'materials': ['Materials/metal_dark']})], scale=[0.04, 0.18, 0.18])])


# Ava likes the quiet (story line 17) once, 10 s in: after the opening and before Freddy crosses the
# footbridge (about 17 s). Her line sits on a child that goes when the hunt starts, so she never says
# it while she runs from him (at the class's 40..69 s, again and again, she said it only then).
AVA_LINE_SECONDS = 10


def companions():
    """Emma and Ava (ids 22 and 23), walking their points until the hunt; Ava likes the place."""
    pts = {'emma': [(0, 0, -8), (-16, 0, -10), (0, 0, 12)], 'ava': [(-2, 0, -35), (4, 0, -9), (-15, 0, -19)]}
    points = [node(f'{who.title()}Point{i}', id=f'{who}_point{i}', position=p) for who, ps in pts.items() for i, p in enumerate(ps)]

    def one(name, klass, who, bot_id, oid, color, children=()):
        c = kit.companion(name, 'Bots/People/' + name, pts[who][0], 180, klass,
                          {'_points': [ref(f'{who}_point{i}') for i in range(3)], '_valueLifes': 100, '_ValueSpeed': 2.5},
                          bot_id, color, children)
        c['components'] += [comp('ObjectId', {'_id': oid})]
        return c
    ava_line = node('CalmLine', components=[
        comp('BotAnyDialog', {'_IDtranslate': 17, '_Interval': AVA_LINE_SECONDS, '_snowOnce': True}), comp('DestroyAfterStartGame')])
    return points, [one('Emma', 'PeaceBot1', 'emma', 7, 22, '#F0A0B0'),
                    one('Ava', 'PeaceBot3', 'ava', 8, 23, '#B0D0F0', [ava_line])]


def intro_rig(klass, cam_pos, look_at, anchor):
    rig = kit.intro_rig('IntroRig', klass, (0, 0, 0), [], extra_children=[node('Anchor', id='intro_anchor', position=anchor)])
    cam = kit.staged_camera('IntroCam', 'intro_cam', cam_pos, look_at, depth=20, on=True)
    rig['children'].insert(0, cam)
    rig['components'][0]['fields'] = {'_Player': ref('intro_anchor'), '_Camera': ref('intro_cam')}
    return rig


def lights():
    return node('Lights', children=[
        node('KitchenWindowGlow', position=(5, 1.5, -6.6), components=[
            comp('Light', {'type': 'Point', 'color': '#FFC880', 'intensity': 0.8, 'range': 6})]),
        node('YardLamp', template='Props/Lantern', position=(-3.2, 2.45, -14), override=[
            {'type': 'Light', 'fields': {'color': '#FFB060', 'intensity': 1.2, 'range': 9, 'shadows': False, 'flicker': 0.2}}]),
    ])


def farm_template(L):
    """Geometry every set shares: the chunks and the lights."""
    return {'name': 'Farm', 'comment': 'the farm\'s shared geometry, written by tools/levels/build.py',
            'children': L.geometry_nodes() + [lights()]}


def achiv1():
    r = rooms()
    points, bots = companions()
    markers = markers_shared() + points + [
        kit.marker('Fuel0', 'fuelCanisterPoint', (22, 0.9, 20)),
        kit.marker('Fuel1', 'fuelCanisterPoint', (30, 0.05, 0)),
        kit.marker('FuelBarn0', 'fuelCanisterPoint1', (-28, 0.04, 17)),
        kit.marker('FuelBarn1', 'fuelCanisterPoint1', (-30, 4.0, 25)),
        kit.marker('FuelCellar0', 'fuelCanisterPoint2', (-5, CELLAR + 0.9, -5.5)),
        kit.marker('FuelCellar1', 'fuelCanisterPoint2', (7, CELLAR, -5)),
    ] + triggers_shared() + [
        kit.kill_volume('KillForestPath', (10, 1.5, 56), [8, 3, 4]),
        kit.trigger('SayPorch', (0, 1.5, -8), [10, 3, 3], 'SNTriggerSay0'),
        kit.trigger('SayVan', (-2, 1.5, -35), [4, 3, 4], 'SNTriggerSay1'),
    ]
    slots = [slot(i, True) for i in range(10, 21)] + [kit.cabinet('Loot21', kit.GUNCAB, (-3, CELLAR, 5.5), 180, [('cash_doll', 2)])]
    return {'name': 'Game0', 'comment': 'Olivia at the farm: out of gas, three cans for the van (tools/levels/build.py)',
            'components': [comp('NavRebake')],
            'children': [
                node('Geometry', children=[node('Farm', template=FARM)]),
                node('Markers', children=markers),
                node('Doors', children=r.place(doors(True))),
                node('Objects', children=r.place(slots + objects_shared() + [van(), item('FirstAid', 'first_aid_box', (7, 0.02, 4), 0)])),
                node('Bots', children=bots),
                r.node(),
                intro_rig('StartGameHorror2', (6, 1.8, -28), (0, 1.0, -31.5), SPAWN),
                node('Scripts', components=[comp('ScNeLevel2')]),
            ]}


def achiv4():
    r = rooms()
    points, bots = companions()
    markers = markers_shared() + points + [
        node('NewSpawn', id='new_spawn', position=LIAM_SPAWN, rotation=[0, 270, 0]),
    ] + triggers_shared() + [
        kit.kill_volume('KillForestPath', (10, 1.5, 56), [8, 3, 4], always=False),
        kit.trigger('Win0achiv4', (10, 1.5, 66), [8, 3, 6], 'Win0achiv4'),
    ]
    slots = [slot(i, True) for i in range(10, 18)] + [slot(i, False) for i in (18, 19, 20)] + [slot(21, True)] + [
        kit.cabinet('CellarShelf', kit.SHELF, (1.5, CELLAR, -5.7), 0, [('ammo_pistols', 24)], random=False)]
    return {'name': 'Game0', 'comment': 'Liam at the farm: kill Jason, then out into the forest (tools/levels/build.py)',
            'components': [comp('NavRebake')],
            'children': [
                node('Geometry', children=[node('Farm', template=FARM)]),
                node('Markers', children=markers),
                node('Doors', children=r.place(doors(False))),
                node('Objects', children=r.place(slots + objects_shared() + [
                    van(), item('Ammo', 'ammo_pistols', (5, UF + 0.02, -2), 0),
                    item('FirstAid0', 'first_aid_box', (7, 0.02, 4), 0), item('FirstAid1', 'first_aid_box', (24, 0.02, 15), 0)])),
                node('Bots', children=bots),
                r.node(),
                intro_rig('StartGameHorror2Achiv4', (42, 1.8, -2), (48, 1, -5), LIAM_SPAWN),
                node('Scripts', components=[comp('ScNeLevel2Achiv4', {'_NewSpawn': ref('new_spawn')})]),
            ]}


def free_farm():
    """The free-roam farm: loot in every slot, no van, no companions, kill bands on every edge."""
    r = rooms()
    return {'name': 'Game0', 'comment': 'the farm to roam freely, with no ending; nothing in the game loads it yet (tools/levels/build.py)',
            'components': [comp('NavRebake')],
            'children': [
                node('Geometry', children=[node('Farm', template=FARM)]),
                node('Markers', children=markers_shared() + triggers_shared() + [
                    kit.kill_volume('KillForestPath', (10, 1.5, 56), [8, 3, 4])]),
                node('Doors', children=r.place(doors(False))),
                node('Objects', children=r.place([slot(i, False) for i in range(10, 22)] + objects_shared())),
                r.node(),
                node('Scripts', components=[comp('ScNeLevel3')]),
            ]}


# ---- the scene ----------------------------------------------------------------------------------

def scene():
    """R1: the grass (with the cellar's footprint cut out), the one SpawnPlayer, the last light of the
    evening, the fog and the loader."""
    ground = []
    for (x0, x1, z0, z1) in split_rect((-85, 85, -80, 95), [FARMHOUSE]):
        ground.append(([x1 - x0, 0.5, z1 - z0], [(x0 + x1) / 2, -0.25, (z0 + z1) / 2]))
    parts = [{'shape': 'box', 'material': 'grass', 'size': r3(s), 'position': r3(c)} for s, c in ground]
    model = {'comment': 'the grass of the GameHorror2 scene, written by tools/levels',
             'materials': {'grass': 'Levels/Farm/Materials/meadow'}, 'parts': parts}
    return model, {
        'settings': {
            # late evening: linear fog 8..45 m, #4A4F55; a low mist lies in the hollows
            'fog': {'colour': '#4A4F55', 'start': 8, 'end': 45, 'heightDensity': 0.25, 'heightTop': 0.3, 'heightFade': 2,
                    'heightColour': '#5A6068'},
            'ambient': '#2A2E34',
            'look': {'grain': 0.15},
            'navigation': {'cellSize': 0.25, 'cellHeight': 0.1, 'agentRadius': 0.25, 'tileSize': 64}},
        'objects': [
            {'name': 'Boot', 'comment': 'services, controls, HUD, player, fade-in', 'components': [{'type': 'LoadGame'}]},
            {'name': 'SpawnPlayer', 'position': list(SPAWN), 'rotation': [0, 0, 0], 'components': [{'type': 'SpawnPlayer'}]},
            {'name': 'Ground', 'comment': 'the meadow round the farmhouse footprint (the level brings the house floor)',
             'components': [{'type': 'MeshRenderer', 'fields': {'model': 'Levels/Farm/Ground'}},
                            {'type': 'NavObstacle', 'fields': {'carve': False, 'size': [0.01, 0.01, 0.01]}}] +
                           [{'type': 'BoxCollider', 'fields': {'size': r3(s), 'center': r3(c)}} for s, c in ground]},
            {'name': 'Dusk', 'rotation': [8, 250, 0], 'comment': 'the sun just gone: a low, dim, warm-grey light from the west',
             'components': [{'type': 'Light', 'fields': {'type': 'Directional', 'color': '#A89C90', 'intensity': 0.45,
                                                         'shadows': True}}]},
            {'name': 'LoadLevel', 'comment': 'puts the level of the chosen character in', 'components': [{'type': 'ShLoadGame2'}]},
        ]}


# ---- the win stagings (farm coordinates) ----------------------------------------------------------

def curve(path, prop, keys):
    return {'path': path, 'property': prop, 'keys': [[t, r3(v)] for t, v in keys]}


def one_state(name, clip):
    return {'parameters': [], 'defaultState': name, 'states': [{'name': name, 'clip': clip}], 'transitions': []}


def staging_files():
    files = {}
    # Olivia's: the van rolls off its place and south down the lane into the fog, seen from the gate
    folder = WINS + '/1'
    files[folder + '/PromoWin_drive.ctrl.json'] = one_state('drive', {'loop': False, 'length': 7.0, 'curves': [
        curve('Van', 'position', [(0, (-2, 0, -30)), (1.5, (-2, 0, -32)), (3.5, (-0.5, 0, -40)), (7.0, (0, 0, -66))]),
        curve('Van', 'rotation', [(0, (0, 0, 0)), (1.5, (0, 0, 0)), (2.6, (0, 150, 0)), (3.5, (0, 175, 0)), (7.0, (0, 180, 0))]),
    ], 'events': []})
    files[folder + '/PromoWin_camera.ctrl.json'] = one_state('look', {'loop': False, 'length': 7.5, 'curves': [
        curve('', 'rotation', [(0, kit.look_rotation((4, 1.7, -22), (-2, 1, -30))), (3.5, kit.look_rotation((4, 1.7, -22), (-0.5, 1, -40))),
                               (7.5, kit.look_rotation((4, 1.7, -22), (0, 1, -60)))]),
    ], 'events': [{'time': 7.5, 'method': '_LoadWin'}]})
    files[WIN_VAN + '.tpl.json'] = {
        'name': 'PromoWin', 'comment': 'Olivia\'s escape from the farm: the van, fuelled, rolls south down the lane into the fog',
        'components': [comp('_ScNeWin1'), comp('Animator', {'controller': folder + '/PromoWin_drive'})],
        'children': [
            node('Van', position=(-2, 0, -30), children=[
                node('Body', components=[renderer(kit.VAN_FULL.path)]),
                node('HeadlightL', position=(-0.7, 0.9, 2.6), rotation=[8, 180, 0], components=[
                    comp('Light', {'type': 'Spot', 'color': '#FFF0C8', 'intensity': 3.0, 'range': 22, 'spotAngle': 55})]),
                node('HeadlightR', position=(0.7, 0.9, 2.6), rotation=[8, 180, 0], components=[
                    comp('Light', {'type': 'Spot', 'color': '#FFF0C8', 'intensity': 3.0, 'range': 22, 'spotAngle': 55})])]),
            node('Camera', position=(4, 1.7, -22), rotation=kit.look_rotation((4, 1.7, -22), (-2, 1, -30)), components=[
                kit.camera(depth=30), comp('_ScNeCamWin1'), comp('Animator', {'controller': folder + '/PromoWin_camera'}),
                comp('AudioListener')]),
        ]}
    # Liam's: Jason is dead; from the edge of the clearing the camera follows the forest path north
    folder = WINS + '/4'
    files[folder + '/PromoWin4_camera.ctrl.json'] = one_state('walk', {'loop': False, 'length': 8.0, 'curves': [
        curve('', 'position', [(0, (10, 1.7, 62)), (8.0, (10.4, 1.7, 90))]),
        curve('', 'rotation', [(0, (4, 0, 0)), (4.0, (2, 6, 0)), (8.0, (0, -4, 0))]),
    ], 'events': [{'time': 8.0, 'method': '_LoadWin'}]})
    files[WIN_FOREST + '.tpl.json'] = {
        'name': 'PromoWin4', 'comment': 'Liam\'s escape from the farm: up the forest path into the fog',
        'components': [comp('_ScNeWin4')],
        'children': [
            node('Camera', position=(10, 1.7, 62), rotation=[4, 0, 0], components=[
                kit.camera(depth=30, far=60), comp('_ScNeCamWin4'), comp('Animator', {'controller': folder + '/PromoWin4_camera'}),
                comp('AudioListener')]),
            node('Moonlight', position=(10, 8, 76), rotation=[60, 0, 0], components=[
                comp('Light', {'type': 'Spot', 'color': '#9AA8C0', 'intensity': 1.4, 'range': 30, 'spotAngle': 70})]),
        ]}
    return files


def farm_files():
    L = build()
    files = {}
    files[ACHIV1 + '.tpl.json'] = achiv1()
    files[ACHIV4 + '.tpl.json'] = achiv4()
    files[FREE + '.tpl.json'] = free_farm()
    files[FARM + '.tpl.json'] = farm_template(L)
    ground, sc = scene()
    files['Levels/Farm/Ground.model.json'] = ground
    files['Levels/Farm/Materials/meadow.mat.json'] = {'surface': 'grass', 'color': '#4e5a3e'}
    files['Scenes/GameHorror2.scene.json'] = sc
    for tag, path in (('Achiv1', ACHIV1), ('Achiv4', ACHIV4)):
        objs = [o for o in sc['objects'] if o['name'] != 'LoadLevel']
        objs.append({'name': 'Level', 'template': path})
        files[f'tests/e2e/assets/Scenes/GameHorror2{tag}.scene.json'] = dict(sc, objects=objs)
    files.update(staging_files())
    files.update(L.files)
    return files
