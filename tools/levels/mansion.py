"""Location 0, the mansion (scene "Lobby"): the walled estate, the house on two floors with cellar
and attic, the lodge, garage, greenhouse, gazebo, shed, chapel, kitchen garden and the hut; and the
two level sets Achiv0 (Olivia, the minivan) and Achiv2 (Liam, defeat Freddy).

The origin is the centre of the house. Every figure here is in docs/levels.md's terms."""
import math

import kit
from levelkit import Level, Rooms, split_rect, node, comp, ref, box_collider, renderer, door as opening, window, arch, r3, OUTDOORS, INDOORS

TEMPLATE_ROOT = '_HollowLanterns/Levels/0'
ESTATE = TEMPLATE_ROOT + '/Estate'

# ---- the house grid ------------------------------------------------------------------------------
GF, UF, ATTIC, CELLAR = 0.0, 3.2, 6.4, -3.2
SLAB = 0.25            # floor slabs: the cellar ceiling stands 2.95 m above its floor
T = 0.2                # inner walls
TX = 0.3               # outer walls

CELLAR_STAIR = (-2.4, -1.2, 2.5, 8.0)   # x0, x1, z0, z1: runs south from the cellar door down to -3.2
CELLAR_HOLE = (-2.4, -1.2, 3.9, 8.0)    # the floor opening over it (head room 2.1 m at its south edge)
GRAND_STAIR = (1.5, 4.0, -6.0, 2.0)     # rises north to the gallery
HATCH = (-0.8, 0.8, 4.4, 5.6)           # attic hatch over the ladder


def build():
    L = Level('the mansion', 'Levels/Mansion')
    L.tint('wallpaper_red', 'wallpaper', '#b07a70')
    L.tint('wallpaper_green', 'wallpaper', '#8ea088')
    L.tint('wallpaper_blue', 'wallpaper', '#8a98b0')
    L.tint('plaster_warm', 'plaster', '#d8c8b0')
    L.tint('brick_dark', 'brick', '#9a8070')
    L.tint('roof', 'planks', '#4a3a34')
    L.tint('stone', 'concrete', '#8a8a82')
    L.tint('hedge', 'grass', '#4a6a3a')
    L.tint('beds', 'dirt', '#6a5038')
    L.tint('gravel_path', 'gravel', '#a8a090')
    L.tint('iron', 'metal', '#4a4c50')
    L.tint('lawn', 'grass', '#6f8a5a')
    L.extra_materials['lantern_red'] = 'Levels/Mansion/Materials/lantern_red'
    L.files['Levels/Mansion/Materials/lantern_red.mat.json'] = {'color': [1, 0.35, 0.25], 'lit': False}

    grounds(L)
    house(L)
    cellar(L)
    outbuildings(L)
    garden(L)
    return L


# ---- grounds -------------------------------------------------------------------------------------

def grounds(L):
    g = L.chunk('Grounds', rooms=OUTDOORS)
    # the estate's ground for navigation (the scene's grass carries the player but is not baked,
    # so that the scene's own bake has nothing to do and the level's bake covers the estate only)
    for (x0, x1, z0, z1) in split_rect((-60, 60, -70, 70), [(-15, 15, -10, 10)]):
        g.box(None, (x0, -0.5, z0), (x1, 0, z1), 'solid', render=False)
    # paths on the scene's grass (their tops 1 cm above it)
    g.box('gravel_path', (-3, -0.05, -70), (3, 0.01, -37), None)
    g.shape('cylinder', 'gravel_path', (0, -0.02, -28), radius=9, height=0.06, segments=32)
    g.box('gravel_path', (-2, -0.05, -19.2), (2, 0.01, -10.3), None)
    g.box('gravel', (-1.2, -0.05, 10.3), (1.2, 0.01, 27), None)          # back path to the gazebo
    g.box('gravel', (-1.2, -0.05, 33), (1.2, 0.01, 46), None)            # on to the garden gate
    g.box('gravel', (15.3, -0.05, 0), (22, 0.01, 8), None)               # kitchen yard
    g.box('gravel', (-34, -0.05, -23), (-3, 0.01, -21), None)            # to the garage
    g.box('gravel', (36, -0.05, -14), (42, 0.01, -10.3), None)           # chapel porch
    g.box('stone', (-6, -0.05, 10.3), (6, 0.12, 14), 'solid')            # rear terrace
    g.box('stone', (-3, -0.05, -12.2), (3, 0.16, -10.15), 'solid')      # porch
    # the estate wall, 3 m high and 0.5 thick, with the gate, the lodge and the north-east gap
    W = dict(thick=0.5)
    g.wall('brick_dark', (-60.25, -70), (-3, -70), 0, 3, **W)
    g.wall('brick_dark', (3, -70), (6, -70), 0, 3, **W)
    g.wall('brick_dark', (14, -70), (60.25, -70), 0, 3, **W)
    g.wall('brick_dark', (-60.25, 70), (60.25, 70), 0, 3, **W)
    g.wall('brick_dark', (-60, -70), (-60, 70), 0, 3, **W)
    g.wall('brick_dark', (60, -70), (60, 28), 0, 3, **W)
    g.wall('brick_dark', (60, 32), (60, 70), 0, 3, **W)
    # rubble of the collapse
    for i, (x, z, s) in enumerate([(59.4, 27.2, 0.6), (60.8, 28.9, 0.4), (59.9, 32.8, 0.5), (61.2, 31.4, 0.3)]):
        g.box('brick_dark', (x - s, 0, z - s * 0.7), (x + s, s * 0.5, z + s * 0.7), None)
    # gate pillars with caps
    for x in (-3.4, 3.4):
        g.box('stone', (x - 0.4, 0, -70.4), (x + 0.4, 3.6, -69.6), 'solid')
        g.box('stone', (x - 0.5, 3.6, -70.5), (x + 0.5, 3.8, -69.5), None)
    # hedges along the driveway (knee high: sight passes over)
    for x in (-4.2, 4.2):
        g.box('hedge', (x - 0.4, 0, -66), (x + 0.4, 0.9, -40), 'solid')
    # the forecourt's stone well
    g.shape('cylinder', 'stone', (0, 0.4, -28), radius=1.2, height=0.8, segments=16)
    g.box(None, (-1.1, 0, -29.1), (1.1, 0.8, -26.9), 'solid', render=False)
    # woodpile, chopping block (the axe lies on it)
    g.prop(kit.WOODPILE, (21, 0, 19.2))
    g.prop(kit.BLOCK, (20, 0, 18))
    # dustbins of the kitchen yard
    g.prop(kit.BIN, (20.5, 0, 6.8))
    g.prop(kit.BIN, (21.3, 0, 5.9))
    # lamp posts for the porch and yard lanterns
    for (x, z) in ((-2.6, -12.4), (2.6, -12.4)):
        g.box('iron', (x - 0.06, 0, z - 0.06), (x + 0.06, 2.5, z + 0.06), 'solid')
    # the lanterns of "Mood": warm at the porch and the kitchen yard
    g.lantern('LanternPorchWest', (-2.6, 2.75, -12.4))
    g.lantern('LanternPorchEast', (2.6, 2.75, -12.4))
    g.box('iron', (15.45, 2.6, 4.17), (15.9, 2.64, 4.23), None)
    g.lantern('LanternKitchenYard', (15.8, 2.45, 4.2), range_=8)
    # the road outside (Achiv2): kerbs into the fog
    g.box('gravel_path', (-20, -0.05, -80), (20, 0.01, -70.3), None)
    # invisible walls: the end of the road, the far side of the kill band beyond the gap
    g.box(None, (-20.5, 0, -80.5), (20.5, 4, -80), 'player', render=False)
    g.box(None, (-20.5, 0, -80), (-20, 4, -70.3), 'player', render=False)
    g.box(None, (20, 0, -80), (20.5, 4, -70.3), 'player', render=False)
    g.box(None, (77, 0, 18), (77.5, 4, 42), 'player', render=False)
    g.box(None, (60.3, 0, 17.5), (77.5, 4, 18), 'player', render=False)
    g.box(None, (60.3, 0, 42), (77.5, 4, 42.5), 'player', render=False)
    return g


# ---- the house -----------------------------------------------------------------------------------

def house(L):
    # the shell's inner skins belong to the inside: the porch and yard lanterns light neither
    s = L.chunk('HouseShell', rooms=OUTDOORS)
    h = s.inner_to = L.chunk('HouseInside', rooms=INDOORS)
    # outer walls: brick outside, wallpaper or plaster inside; windows with fixed panes
    fw = [window(x) for x in (-12, -7.5, 7.5, 12)]
    s.wall('brick', (-15.15, -10), (15.15, -10), GF, 3.2, TX, [opening(0, 1.8)] + fw, 'wallpaper_red', 1)
    s.wall('brick', (-15.15, -10), (15.15, -10), UF, 3.2, TX, [window(x) for x in (-12, -7.5, -1.5, 1.5, 7.5, 12)], 'wallpaper_blue', 1)
    s.wall('brick', (-15.15, 10), (15.15, 10), GF, 3.2, TX, [opening(0, 1.0), window(-10), window(-6.5), window(8)], 'plaster_warm', -1)
    s.wall('brick', (-15.15, 10), (15.15, 10), UF, 3.2, TX, [window(x) for x in (-10, -6.5, 0, 8, 12)], 'wallpaper_green', -1)
    s.wall('brick', (-15, -10), (-15, 10), GF, 3.2, TX, [window(-8), window(7)], 'wallpaper_red', 1)
    s.wall('brick', (-15, -10), (-15, 10), UF, 3.2, TX, [window(-6), window(6)], 'wallpaper_blue', 1)
    s.wall('brick', (15, -10), (15, 10), GF, 3.2, TX, [window(-6), opening(3, 1.0), window(8, 1.2, 0.3, 2.5, glass=None)], 'plaster_warm', -1)
    s.wall('brick', (15, -10), (15, 10), UF, 3.2, TX, [window(-6), window(3), window(7.5)], 'wallpaper_green', -1)
    # plinth and string course
    s.box('stone', (-15.2, 0, -10.2), (15.2, 0.3, -10.05), None)
    s.box('stone', (-15.2, 3.05, -10.25), (15.2, 3.25, -10.1), None)
    # roof: a gable over the whole house, the ridge along x, brick gables
    s.gable_roof('roof', -15.15, 15.15, -10.15, 10.15, ATTIC, 5.0, overhang=0.6, gable_mat='brick')
    s.box('stone', (-15.2, 6.35, -10.25), (15.2, 6.5, 10.25), None)
    # a chimney over the living-room fireplace
    s.box('brick', (-14.6, 6.4, -5.8), (-13.4, 12.0, -4.2), None)

    # floors: ground floor (over the cellar and the hall), upper floor, attic floor
    h.slab('floorboards', -15, 15, -10, 10, GF - SLAB, GF, holes=[CELLAR_HOLE])
    h.slab('plaster', -15, 15, -10, 10, UF - SLAB - 0.01, UF - 0.2, holes=[(1.5, 4.0, -6.0, 2.0)], collide=None)  # ceilings below
    h.slab('floorboards', -15, 15, -10, 10, UF - 0.2, UF, holes=[(1.5, 4.0, -6.0, 2.0)])
    h.slab('plaster', -15, 15, -10, 10, ATTIC - 0.26, ATTIC - 0.2, holes=[HATCH], collide=None)
    h.slab('planks', -15, 15, -10, 10, ATTIC - 0.2, ATTIC, holes=[HATCH])
    # ground-floor inner walls
    wall = h.wall
    wall('plaster', (-4, -10), (-4, 4), GF, 3.0, T, [opening(-6)], 'wallpaper_red', -1)            # hall | living room
    wall('plaster', (-4, 4), (-4, 10), GF, 3.0, T, [opening(5)], 'wallpaper_green', -1)           # corridor | library
    wall('plaster', (4, -10), (4, 4), GF, 3.0, T, [opening(-6)], 'wallpaper_green', 1)             # hall | dining room
    wall('plaster', (4, 4), (4, 10), GF, 3.0, T, [opening(7)], 'plaster_warm', 1)                  # corridor | kitchen
    wall('plaster', (-4, 4), (4, 4), GF, 3.0, T, [arch(0, 2.0)])                                   # hall | back corridor
    wall('wallpaper_red', (-15, 1), (-4, 1), GF, 3.0, T, [opening(-12)], 'wallpaper_green', 1)     # living | library
    wall('wallpaper_green', (4, 1), (15, 1), GF, 3.0, T, [opening(8, 1.2)], 'plaster_warm', 1)    # dining | kitchen
    wall('plaster_warm', (12, 6), (15, 6), GF, 3.0, T, [opening(13.5)])                            # pantry
    wall('plaster_warm', (12, 6), (12, 10), GF, 3.0, T)
    # the cellar stairwell: walls round the opening, the cellar door in its north wall
    x0, x1, z0, z1 = CELLAR_HOLE
    wall('plaster', (x0, 4), (x0, z1), GF, 3.0, 0.12)
    wall('plaster', (x1, 4), (x1, z1), GF, 3.0, 0.12)
    wall('plaster', (x0 - 0.06, z1), (x1 + 0.06, z1), GF, 3.0, 0.12, [opening((x0 + x1) / 2, 1.0)])
    # grand stair and gallery railing
    sx0, sx1, sz0, sz1 = GRAND_STAIR
    h.stair('floorboards', sx0, sx1, sz0, sz1, GF, UF, '+z', solid_below=GF)
    h.railing('planks', (sx0, sz0), (sx0, sz1), UF)
    h.railing('planks', (sx0, sz0), (sx1, sz0), UF)
    h.railing('planks', (sx0 - 0.05, sz0), (sx0 - 0.05, sz0 + 2.0), GF + 0.0, 0.9) if False else None
    # upper-floor inner walls
    wall('plaster', (-4, -10), (-4, 4), UF, 3.0, T, [opening(-6)], 'wallpaper_blue', -1)            # gallery | master bedroom
    wall('plaster', (-4, 4), (-4, 10), UF, 3.0, T, [opening(6)], 'wallpaper_green', -1)            # corridor | study
    wall('plaster', (4, -10), (4, 1), UF, 3.0, T, [opening(-6)], 'wallpaper_red', 1)                # gallery | guest bedroom
    wall('plaster', (4, 1), (4, 5), UF, 3.0, T, [opening(3)], 'plaster', 1)                         # corridor | bathroom
    wall('plaster', (4, 5), (4, 10), UF, 3.0, T, [opening(7.5)], 'wallpaper_blue', 1)              # corridor | nursery
    wall('plaster', (-4, 4), (4, 4), UF, 3.0, T, [arch(-1.5, 2.0)])                                 # gallery | corridor
    wall('wallpaper_blue', (-15, 1), (-4, 1), UF, 3.0, T, inner='wallpaper_green', inner_side=1)   # master | study
    wall('wallpaper_red', (4, 1), (15, 1), UF, 3.0, T, inner='plaster', inner_side=1)              # guest | bathroom
    wall('plaster', (4, 5), (15, 5), UF, 3.0, T, inner='wallpaper_blue', inner_side=1)             # bathroom | nursery
    # attic: knee walls and gables close it in; a low ceiling under the ridge
    wall('planks', (-8, -6), (8, -6), ATTIC, 2.0, T)
    wall('planks', (-8, 6), (8, 6), ATTIC, 2.0, T)
    wall('planks', (-8, -6), (-8, 6), ATTIC, 3.5, T)
    wall('planks', (8, -6), (8, 6), ATTIC, 3.5, T)
    h.box(None, (-8, ATTIC + 3.8, -6), (8, ATTIC + 4.0, 6), 'solid', render=False)
    h.box('roof', (-8, ATTIC + 2.0, -6.1), (8, ATTIC + 2.1, -3.5), None)
    h.box('roof', (-8, ATTIC + 2.0, 3.5), (8, ATTIC + 2.1, 6.1), None)
    # front and back porch roofs (outside: the shell's, under the porch lanterns)
    s.box('roof', (-2.6, 3.0, -12.6), (2.6, 3.12, -10.15), None)
    # furniture merged into the house (props with a container, hiding spot or lock are their own objects)
    P = h.prop
    P(kit.FIREPLACE, (-14.6, GF, -5), 90)
    P(kit.SOFA, (-9.5, GF, -3.5), 180)
    P(kit.SMALLTABLE, (-9.5, GF, -5.8))
    P(kit.BOOKCASE, (-12, GF, 9.6), 180)
    P(kit.BOOKCASE, (-8, GF, 9.6), 180)
    P(kit.DESK, (-9, GF, 5), 0)
    P(kit.CHAIR, (-9, GF, 5.6), 0)
    P(kit.TABLE, (9.5, GF, -4.5), 90)
    for z in (-5.6, -4.5, -3.4):
        P(kit.CHAIR, (8.6, GF, z), 90)
        P(kit.CHAIR, (10.4, GF, z), 270)
    P(kit.SMALLTABLE, (9, GF, 4.0 - 0.0))
    P(kit.STOVE, (10, GF, 9.6), 180)
    P(kit.CUPBOARD, (7.5, GF, 9.6), 180)
    P(kit.SHELF, (14.7, GF, 7.0), 270)
    P(kit.BED, (-10, UF, -7.5), 180)
    P(kit.WARDROBE, (-11.5, UF, 0.6), 180) if False else None
    P(kit.DESK, (-10, UF, 5.8), 0) if False else None
    P(kit.BOOKCASE, (-14.7, UF, 7), 90)
    P(kit.BED, (10, UF, -7.5), 180)
    P(kit.TUB, (12, UF, 3), 90)
    P(kit.COT, (9, UF, 9.0), 180)
    # three dim lamps (hall, kitchen, library); the rest of the house is dark
    h.lantern('LampHall', (0, 2.55, -3), '#FFC080', 1.1, 9, False, 0.15)
    h.lantern('LampKitchen', (9, 2.55, 5), '#FFC080', 0.9, 7)
    h.lantern('LampLibrary', (-9.5, 2.55, 5.5), '#FFB070', 0.8, 7)
    for (lx, lz) in ((0, -3), (9, 5), (-9.5, 5.5)):
        h.box('metal_dark', (lx - 0.01, 2.79, lz - 0.01), (lx + 0.01, 3.0, lz + 0.01), None)
    P(kit.CHEST, (-4, ATTIC, 3), 0)
    P(kit.CRATE, (5, ATTIC, -4), 0)
    P(kit.CRATE, (5.8, ATTIC, -3.2), 30)
    return s, h


def cellar(L):
    c = L.chunk('Cellar', rooms=INDOORS)
    y = CELLAR
    c.slab('concrete', -15.15, 0.15, -2.15, 10.15, y - 0.25, y)
    c.room(-15.15, 0.15, -2.15, 10.15, y, -SLAB - y, {'S': ('concrete',), 'N': ('concrete',), 'W': ('concrete',), 'E': ('concrete',)}, 0.3)
    c.wall('brick', (-7, -2), (-7, 10), y, -SLAB - y, 0.3, [arch(4, 1.6, 2.3)])
    # the stair down from the cellar door (solid under its treads)
    x0, x1, z0, z1 = CELLAR_STAIR
    c.stair('planks', x0, x1, z0, z1, y, GF, '+z', solid_below=y)
    # the cage: iron bars x -6..-3, z 6..10 (navStatic), no way in
    bars = []
    for i in range(21):
        bars.append((-6 + 3 * i / 20, 6.0))
    for i in range(1, 14):
        bars.append((-3.0, 6.0 + 4 * i / 14))
    for (bx, bz) in bars:
        c.box('iron', (bx - 0.02, y, bz - 0.02), (bx + 0.02, -SLAB, bz + 0.02), None)
    c.box('iron', (-6, -SLAB - 0.1, 5.95), (-3, -SLAB, 6.05), None)
    c.box('iron', (-6, y, 5.95), (-3, -SLAB, 6.05), 'solid', render=False)
    c.box('iron', (-3.05, y, 6), (-2.95, -SLAB, 10), 'solid', render=False)
    c.prop(kit.BOILER, (-13, y, 5))
    c.light('BoilerGlow', (-13, -2.2, 4.2), {'type': 'Point', 'color': '#FF6A20', 'intensity': 1.4, 'range': 8,
                                             'flicker': 0.5, 'shadows': False})
    c.prop(kit.WINERACK, (-2.0, y, -1.6), 180) if False else None
    c.prop(kit.WINERACK, (-5.5, y, -1.6), 180)
    c.prop(kit.BARREL, (-0.8, y, -1.2))
    c.prop(kit.BARREL, (-0.8, y, -0.3))
    c.prop(kit.SHELF, (-14.7, y, 8), 90)
    return c


def building(L, name, x0, x1, z0, z1, height, walls, floor='floorboards', roof='flat', roof_mat='roof', shadows=True,
             inside=False):
    """A one-room outbuilding: floor, walls (S/N/W/E -> (material, openings, inner)) and a roof.
    inside: its floor, inner skins and flat roof go to a chunk of their own (the building's
    `inner_to`, on INDOORS) that a lantern on its outer wall (OUTDOORS) does not light."""
    b = L.chunk(name, shadows, OUTDOORS if inside else None)
    i = b
    if inside:
        i = b.inner_to = L.chunk(name + 'Inside', shadows, INDOORS)
    i.slab(floor, x0, x1, z0, z1, -0.05, 0.02)
    b.room(x0, x1, z0, z1, 0, height, walls)
    if roof == 'flat':
        i.box(roof_mat, (x0 - 0.3, height, z0 - 0.3), (x1 + 0.3, height + 0.2, z1 + 0.3), 'solid')
    elif roof:
        b.gable_roof(roof_mat, x0 - 0.1, x1 + 0.1, z0 - 0.1, z1 + 0.1, height, roof[1], overhang=0.4, ridge=roof[0],
                     gable_mat=walls.get('S', walls.get('N'))[0] if roof[0] == 'x' else walls.get('W', walls.get('E'))[0])
        b.box(None, (x0, height, z0), (x1, height + 0.2, z1), 'solid', render=False)
    return b


def outbuildings(L):
    # gate lodge (its south wall belongs to the set: solid in Achiv0, a door in Achiv2)
    lo = building(L, 'Lodge', 6, 14, -70, -62, 3.0, {
        'N': ('brick', [window(10)], 'plaster_warm', -1),
        'W': ('brick', [opening(-66), window(-64, 1.2, 0.9, 1.8, glass=None)], 'plaster_warm', 1),
        'E': ('brick', [window(-66)], 'plaster_warm', -1)}, inside=True)
    lo.inner_to.box('planks', (6.15, 0, -64.7), (6.9, 0.95, -63.3), 'solid')   # the counter under the window
    lo.inner_to.prop(kit.DESK, (11, 0, -66.5), 90)
    lo.lantern('LanternLodge', (5.6, 2.5, -67.2), range_=8)
    lo.box('metal_dark', (5.6, 2.72, -67.22), (5.85, 2.75, -67.18), None)
    # garage: roll door south (closed), side door east
    ga = building(L, 'Garage', -46, -34, -20, -8, 3.5, {
        'S': ('concrete', [(-40, 4.0, 0, 3.0)], None),
        'N': ('concrete', [window(-40, 2.0, 1.6, 2.6)]),
        'W': ('concrete', [window(-14, 2.0, 1.6, 2.6)]),
        'E': ('concrete', [opening(-14)])}, floor='concrete', roof=('z', 1.5), roof_mat='rust')
    ga.box('metal', (-42, 0, -20.08), (-38, 3.0, -19.92), 'solid')     # the closed roll door
    for i in range(10):
        ga.box('metal_dark', (-42, 0.3 * i + 0.14, -20.1), (-38, 0.3 * i + 0.16, -20.08), None)
    ga.prop(kit.BENCH, (-44, 0, -10))
    ga.prop(kit.BENCH, (-44, 0, -14))
    ga.prop(kit.SHELF, (-44, 0, -18), 180)
    ga.prop(kit.TYRERACK, (-45.4, 0, -12), 90)
    ga.prop(kit.BARREL, (-35, 0, -19))
    # greenhouse: glass walls on a brick sill
    gh = L.chunk('Greenhouse')
    gh.slab('stone', -36, -24, 24, 32, -0.05, 0.02)
    for (a, b, ops) in [((-36, 24), (-24, 24), []), ((-36, 32), (-24, 32), []), ((-36, 24), (-36, 32), []),
                        ((-24, 24), (-24, 32), [opening(28)])]:
        gh.wall('brick', a, b, 0, 0.6, 0.2, [(o[0], o[1], 0, 0.6) for o in ops])
        gh.wall('glass', a, b, 0.6, 2.2, 0.04, [(o[0], o[1], 0, 1.6) for o in ops])
    for x in range(-36, -23, 2):
        gh.box('iron', (x - 0.04, 0, 23.96), (x + 0.04, 2.8, 24.04), None)
        gh.box('iron', (x - 0.04, 0, 31.96), (x + 0.04, 2.8, 32.04), None)
    gh.gable_roof('glass', -36, -24, 24, 32, 2.8, 1.6, overhang=0.1, thick=0.04, ridge='x')
    gh.box(None, (-36, 2.8, 24), (-24, 3.0, 32), 'solid', render=False)
    gh.prop(kit.POTS, (-30, 0, 24.6), 180)
    gh.prop(kit.POTS, (-27, 0, 31.4), 0)
    # gazebo: a round floor, eight posts and a cone roof
    gz = L.chunk('Gazebo')
    gz.shape('cylinder', 'planks', (0, 0.1, 30), radius=3, height=0.2, segments=8)
    gz.box(None, (-2.6, 0, 27.4), (2.6, 0.2, 32.6), 'solid', render=False)
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        px, pz = 2.8 * math.sin(a), 30 + 2.8 * math.cos(a)
        if i in (3, 4):
            continue  # the entrance faces south... posts at 157.5 and 202.5 deg kept apart below
        gz.box('planks', (px - 0.08, 0.2, pz - 0.08), (px + 0.08, 2.6, pz + 0.08), 'solid')
    for a in (157.5, 202.5):
        r = math.radians(a)
        px, pz = 2.8 * math.sin(r), 30 + 2.8 * math.cos(r)
        gz.box('planks', (px - 0.08, 0.2, pz - 0.08), (px + 0.08, 2.6, pz + 0.08), 'solid')
    gz.shape('cone', 'roof', (0, 3.2, 30), radius=3.4, height=1.2, segments=8)
    # garden shed
    sh = building(L, 'Shed', 30, 36, 26, 32, 2.6, {
        'S': ('planks',), 'N': ('planks',), 'W': ('planks', [opening(29)]), 'E': ('planks', [window(29, 1.0, 1.0, 1.8)])},
        floor='planks', roof=('x', 1.0), roof_mat='rust')
    sh.prop(kit.BENCH, (33, 0, 31.4))
    sh.prop(kit.BARREL, (35.3, 0, 26.7))
    # chapel: nave with pews, vestry in the north-east corner, a confessional
    ch = building(L, 'Chapel', 34, 44, -10, 4, 5.0, {
        'S': ('stone', [opening(39, 1.8, 2.6)], 'plaster_warm', 1),
        'N': ('stone', [window(39, 1.4, 2.0, 4.2)], 'plaster_warm', -1),
        'W': ('stone', [window(-6, 1.0, 1.8, 4.0), window(-1, 1.0, 1.8, 4.0)], 'plaster_warm', 1),
        'E': ('stone', [window(-6, 1.0, 1.8, 4.0)], 'plaster_warm', -1)}, floor='stone', roof=('z', 3.0), roof_mat='roof')
    ch.wall('plaster_warm', (40, 0), (44, 0), 0, 3.0, T, [opening(41.5)])       # vestry
    ch.wall('plaster_warm', (40, 0), (40, 4), 0, 3.0, T)
    ch.box('plaster_warm', (40, 3.0, 0), (44, 3.15, 4), None)
    ch.prop(kit.ALTAR, (38, 0, 2.3))
    for z in (-8, -6.4, -4.8, -3.2):
        ch.prop(kit.PEW, (36.6, 0, z), 180) if z != -4.0 else None
    for z in (-8, -6.4, -3.2):
        ch.prop(kit.PEW, (41.4, 0, z), 180)
    ch.box('planks', (42.5, 0.95, 2.75), (43.6, 1.0, 3.85), 'solid')              # vestry shelf (the machete)
    ch.box('planks', (42.55, 0, 3.7), (43.55, 0.95, 3.85), None)
    # a bell cote on the chapel's south gable
    ch.box('stone', (38.2, 5.0, -10.3), (39.8, 9.0, -9.7), None)


def garden(L):
    g = L.chunk('KitchenGarden')
    # its own wall, 2 m, the only gate at x -2..2 on z 46
    g.wall('brick', (-20, 46), (20, 46), 0, 2.0, 0.4, [opening(0, 4.0, 2.0)])
    g.wall('brick', (-20, 46), (-20, 69.75), 0, 2.0, 0.4)
    g.wall('brick', (20, 46), (20, 69.75), 0, 2.0, 0.4)
    for (x0, x1) in ((-17, -7), (7, 17)):
        for z0 in (49, 53.5):
            g.box('beds', (x0, -0.05, z0), (x1, 0.18, z0 + 2.6), None)
            for i in range(8):
                g.shape('sphere', 'hedge', (x0 + 0.7 + i * 1.25, 0.35, z0 + 1.3), radius=0.28, segments=7, rings=5)
    g.box('gravel', (-1.5, -0.05, 46), (1.5, 0.01, 60), None)
    # the groundskeeper's hut x -4..4, z 60..66, door (0, 60): the lair
    g.slab('planks', -4, 4, 60, 66, -0.05, 0.02)
    g.room(-4, 4, 60, 66, 0, 2.6, {'S': ('planks', [opening(0)]), 'N': ('planks', [window(0, 0.8, 1.2, 1.8)]),
                                   'W': ('planks', [window(63, 0.8, 1.2, 1.8)]), 'E': ('planks',)})
    g.gable_roof('rust', -4.1, 4.1, 59.9, 66.1, 2.6, 1.2, overhang=0.4, ridge='x', gable_mat='planks')
    g.box(None, (-4, 2.6, 60), (4, 2.8, 66), 'solid', render=False)
    g.prop(kit.BENCH, (2.5, 0, 65.4))
    g.prop(kit.BARREL, (-3.3, 0, 65.3))
    # the red lantern over the hut door marks the lair
    g.box('iron', (-0.03, 2.55, 59.35), (0.03, 2.6, 60), None)
    g.lantern('LanternHut', (0, 2.35, 59.35), '#FF3020', 2.0, 10, True, 0.6, flame='lantern_red')
    return g


# ---- pieces both sets place ----------------------------------------------------------------------

def gate_pieces():
    """The chained gate leaves and boards B5, B6 across them (ObjectId 5 and 6, no rigid body:
    the win scene gives them theirs)."""
    leaves = []
    for (name, x) in (('GateLeafWest', -1.5), ('GateLeafEast', 1.5)):
        leaves.append(node(name, position=(x, 0, -70), components=[
            renderer('Props/Gate/Leaf'), box_collider([3.0, 2.8, 0.1], [0, 1.4, 0])]))
    return leaves


GATE_LEAF = kit.model(kit.Model('Props/Gate/Leaf', 'an iron gate leaf of bars, 3 m wide', {'iron': 'Levels/Mansion/Materials/iron',
                                                                                      'rust': 'Materials/rust'}))
for i in range(13):
    GATE_LEAF.box('iron', [0.04, 2.7, 0.04], [-1.44 + 0.24 * i, 1.35, 0])
for y in (0.25, 1.4, 2.6):
    GATE_LEAF.box('rust', [3.0, 0.08, 0.06], [0, y, 0])


def boards():
    return [node(f'Board{n}', position=(0, y, -70.12), rotation=[0, 0, tilt], components=[
        renderer(kit.BOARD.path), box_collider([6.6, 0.25, 0.06]),
        comp('NavObstacle', {'carve': False, 'size': [6.6, 0.25, 0.06]}), comp('ObjectId', {'_id': n})])
        for (n, y, tilt) in ((5, 1.2, 4), (6, 2.0, -3))]


def markers_shared():
    m = kit.marker
    cp0 = [(0, 0, -4), (-10, 0, -5), (9, 0, 6), (-1, UF, -6), (-10, UF, -4), (8, 0, -26), (-22, 0, 28), (-40, 0, -24)]
    cp1 = [(0, 0.2, 30), (33, 0, 35), (39, 0, -13), (8, 0, 12)]
    out = [m(f'ClassPoints0_{i}', 'ClassPoints0', p) for i, p in enumerate(cp0)]
    out += [m(f'ClassPoints1_{i}', 'ClassPoints1', p) for i, p in enumerate(cp1)]
    out.append(m('SpawnEnemy0', 'ScNeSpawnEnemy0', (0, 0, 63)))
    return out


def triggers_shared():
    return [
        kit.trigger('TriggerEnemyEnter', (0, 1.5, 46), [4, 3, 2], 'TriggerEnemyEnter'),
        kit.kill_volume('KillBeyondGap', (64, 1.5, 30), [6, 3, 8]),
    ]


# every doorway: (name, centre, wall along, opens toward, width, double)
DOORS = [
    ('FrontDoor', (0, GF, -10), 'x', '+z', 1.8, True),
    ('BackDoor', (0, GF, 10), 'x', '-z', 1.0, False),
    ('KitchenEastDoor', (15, GF, 3), 'z', '-x', 1.0, False),
    ('LivingDoor', (-4, GF, -6), 'z', '-x', 1.0, False),
    ('DiningDoor', (4, GF, -6), 'z', '+x', 1.0, False),
    ('LibraryDoor', (-4, GF, 5), 'z', '-x', 1.0, False),
    ('KitchenDoor', (4, GF, 7), 'z', '+x', 1.0, False),
    ('CellarDoor', ((CELLAR_HOLE[0] + CELLAR_HOLE[1]) / 2, GF, 8), 'x', '+z', 1.0, False),
    ('MasterDoor', (-4, UF, -6), 'z', '-x', 1.0, False),
    ('StudyDoor', (-4, UF, 6), 'z', '-x', 1.0, False),
    ('GuestDoor', (4, UF, -6), 'z', '+x', 1.0, False),
    ('BathroomDoor', (4, UF, 3), 'z', '+x', 1.0, False),
    ('NurseryDoor', (4, UF, 7.5), 'z', '+x', 1.0, False),
    ('LodgeWestDoor', (6, 0, -66), 'z', '+x', 1.0, False),
    ('GarageSideDoor', (-34, 0, -14), 'z', '-x', 1.0, False),
    ('GreenhouseDoor', (-24, 0, 28), 'z', '-x', 1.0, False),
    ('ShedDoor', (30, 0, 29), 'z', '+x', 1.0, False),
    ('ChapelDoor', (39, 0, -10), 'x', '+z', 1.8, True),
    ('VestryDoor', (41.5, 0, 0), 'x', '+z', 1.0, False),
    ('HutDoor', (0, 0, 60), 'x', '+z', 1.0, False),
]


def doors(extra=()):
    out = []
    for (name, c, along, opens, w, double) in list(DOORS) + list(extra):
        out += kit.door(name, c, along, opens, w, double=double)
    return out


def door_at(name):
    for d in DOORS + [LODGE_SOUTH]:
        if d[0] == name:
            return d
    raise KeyError(name)


LODGE_SOUTH = ('LodgeSouthDoor', (10, 0, -70), 'x', '+z', 1.0, False)

# the insides on INDOORS (the house with its cellar and attic, the lodge): (name, lo, hi)
INDOORS_VOLUMES = [('House', (-15, CELLAR - 0.5, -10), (15, ATTIC + 4.5, 10)),
                   ('Lodge', (6, -0.5, -70), (14, 3.5, -62))]


def rooms(doors_):
    return Rooms(INDOORS_VOLUMES, [(c, along, w) for (_, c, along, _, w, _) in doors_])


def lock_on(door_name, key, outside):
    """A lock across a doorway on the player's (outside) side."""
    name, c, along, opens, w, double = door_at(door_name)
    return kit.lock('Lock' + door_name, c, along, key, outside, w)


def pantry_window():
    return kit.breakable_window('PantryWindow', (15, 0.3, 8), 'z')


def attic_ladder():
    """The ladder from the upper corridor through the hatch to the attic (the attic spans z -6..6,
    so it stands at z 4.3 under the hatch, against the gallery wall); no navigation link: the attic is a perch."""
    return kit.ladder('AtticLadder', (0, UF, 4.3), 0, ATTIC - UF)


def services(mirror_at):
    """What coins buy: the trader behind the lodge's counter window (his volume outside it, against
    the wall, so that the 1.3 m between the hedge and the lodge is a path past it), a stand in the
    kitchen selling medkits, the money chest in the attic, and the skins mirror near the spawn (its
    volume close to its face), gone when the hunt starts."""
    return [
        node('Trader', template='Services/TraderWindow', position=(7.2, GF, -64), rotation=270),
        kit.trade_stand('KitchenStand', (12, GF, 2), 0, 'first_aid_box', 1),
        kit.money_chest('AtticMoneyChest', (0, ATTIC, 0), 0),
        kit.skins_mirror('SkinsMirror', mirror_at, 90, close=True),
    ]


def hiding_spots():
    return [
        kit.hiding_spot('HideMasterWardrobe', kit.WARDROBE, (-14.5, UF, -3), 90),
        kit.hiding_spot('HidePantryCupboard', kit.PANTRY, (13, 0, 9.55), 180),
        kit.hiding_spot('HidePottingCabinet', kit.POTTING, (-35.6, 0, 30), 90),
        kit.hiding_spot('HideConfessional', kit.CONFESSIONAL, (43.3, 0, -7), 270),
        kit.hiding_spot('HideLodgeCloset', kit.CLOSET, (13.5, 0, -69.5), 0),
    ]


# the 17 furniture slots: (id, model, position, yaw, description)
SLOTS = [
    (10, kit.TOOLBOX, (-44, 0.9, -14), 0, 'garage toolbox'),
    (11, kit.LOCKER, (-36, 0, -8.6), 180, 'garage steel locker'),
    (12, kit.SEEDCHEST, (-34, 0, 26), 0, 'greenhouse seed chest'),
    (13, kit.CRATE, (35, 0, 31), 0, 'shed crate'),
    (19, kit.BENCHCHEST, (2, 0.2, 31), 60, 'gazebo bench chest'),
    (21, kit.PEWBOX, (36.6, 0, -4.8), 180, 'chapel pew box'),
    (22, kit.VESTRY, (43, 0, 2), 180, 'vestry chest'),
    (23, kit.TARPBOX, (22, 0, 18), 0, 'woodpile tarp box'),
    (24, kit.BIN, (18, 0, 2), 0, 'kitchen-yard dustbin'),
    (0, kit.SIDEBOARD, (-8, 0, -9.6), 0, 'living-room sideboard'),
    (1, kit.CHINA, (10, 0, -9.6), 0, 'dining-room china cabinet'),
    (2, kit.DRAWERS, (-14.5, UF, -8), 90, 'master-bedroom chest of drawers'),
    (7, kit.WARDROBE, (14.5, UF, -8), 270, 'guest-bedroom wardrobe'),
    (8, kit.DESK, (-10, UF, 6), 0, 'study desk'),
    (9, kit.CRATE, (-12, CELLAR, 0), 0, 'boiler-room crate'),
    (25, kit.CUPBOARD, (14.55, 0, 2), 270, 'kitchen cupboard'),
    (26, kit.TOYBOX, (12, UF, 8), 0, 'nursery toy box'),
]

LOOT_L0 = [('coin', 2), ('cash_doll', 2), ('food_cookie0', 1), ('drinkSmall', 1), ('first_aid_box', 1), ('bookred', 1)]


def estate_template(L):
    """Geometry both sets share: the chunks, the gate leaves and the lanterns."""
    geo = [c for c in L.geometry_nodes() if c['name'] != 'LodgeSouth']
    return {'name': 'Estate', 'comment': 'the mansion\'s shared geometry, written by tools/levels/build.py',
            'children': geo + gate_pieces()}


def lodge_south(L, with_door):
    c = L.chunk('LodgeSouthDoor' if with_door else 'LodgeSouthWall', rooms=INDOORS)  # the lodge lantern faces its inside
    c.wall('brick', (6, -70), (14, -70), 0, 3.0, TX, [opening(10)] if with_door else [], 'plaster_warm', 1)
    L.chunks.remove(c)
    if c.parts:
        L.files[c.model_path() + '.model.json'] = c.model_document()
    return c.nodes()


def item(name, item_name, pos, yaw=0):
    return node(name, template='Objects/' + item_name, position=pos, rotation=[0, yaw, 0])


def achiv0(L):
    rig = kit.intro_rig('IntroRig', 'StartGameHorror0', (0, 0, -30), [
        # levels.md has it at (0, 6, -66): 56 m from the house, which the fog (end 40 m) hides
        ('_Camera0', 'Cam0', (0, 5.5, -46), (0, 2.5, -5)),
        ('_Camera1', 'Cam1', (6, 1.7, -39), (-1, 1.4, -33))])
    noah_key = node('CarKey', components=[comp('ShKeyCar0', {'_Bot': ref('Noah')})])
    noah = kit.companion('Noah', 'Bots/People/Noah', (-4, 0, -30), 180, 'PeaceBot0', {
        '_point0': ref('noah_point0'), '_point1': ref('noah_point1'), '_valueLifes': 34, '_ValueSpeed': 2.0}, 4,
        '#9FC8FF', [noah_key])
    markers = markers_shared() + [
        kit.marker('Fuel0', 'fuelCanisterPoint', (-44, 0.9, -10)),
        kit.marker('Fuel1', 'fuelCanisterPoint', (-44, 1.2, -18)),
        kit.marker('Fuel2', 'fuelCanisterPoint', (-13, CELLAR, 8)),
        kit.marker('Wheel0', 'wheelPoint', (-45, 0, -12)),
        kit.marker('Wheel1', 'wheelPoint', (-30, 0, 30)),
        kit.marker('Wheel2', 'wheelPoint', (21, 0, 20)),
        kit.marker('KeyBlue0', 'keyBluePoint', (-14.3, 1.3, -5)),
        kit.marker('KeyBlue1', 'keyBluePoint', (9, 0.8, 4)),
        kit.marker('KeyBlue2', 'keyBluePoint', (-10, UF + 0.8, 6)),
        node('NoahPoint0', id='noah_point0', position=(-4, 0, -30)),
        node('NoahPoint1', id='noah_point1', position=(0, 0, -12)),
    ] + triggers_shared()
    dialog = node('VanDialog', id='van_dialog', position=(0, 1, -32), layer='Ignore Raycast', components=[
        box_collider([3, 3, 3], trigger=True),
        comp('AnyDialog', {'_PlayerPosition': ref('van_dialog_player'), '_CameraPosition': ref('van_dialog_camera'),
                           'translateDialogs': [18, 19, 20], '_TimeReplica': 3})], children=[
        node('PlayerPosition', id='van_dialog_player', position=(-1, -1, 0)),
        node('CameraPosition', id='van_dialog_camera', position=(3, 0.8, 3))])
    stop = node('StopDialogAfterStart', components=[comp('ShStopDialogAfterStart', {'_AnyDialog': ref('van_dialog')})])
    r = rooms(DOORS)
    slots = [kit.cabinet(f'S{i}_{sid}', mdl, pos, yaw, LOOT_L0) if mdl is not kit.BIN else
             kit.rubbish_bin(f'S{i}_{sid}', pos, LOOT_L0)
             for i, (sid, mdl, pos, yaw, _) in enumerate(SLOTS)]
    return {'name': 'Game0', 'comment': 'Olivia at the mansion: escape in the minivan (tools/levels/build.py)',
            'components': [comp('NavRebake')],
            'children': [
                node('Geometry', children=[node('Estate', template=ESTATE), lodge_south(L, False)]),
                node('Markers', children=markers),
                node('Doors', children=r.place(doors() + [lock_on('GarageSideDoor', 'key_blue', '+x'),
                                                          lock_on('CellarDoor', 'key_blue', '+z'), pantry_window()])),
                node('Objects', children=r.place(boards() + slots + hiding_spots() + services((8, GF, -34)) + [attic_ladder(),
                    kit.minivan_a('CarHippieVan', (-3, 0, -34), 180), item('Axe', 'axe', (20, 0.7, 18), 90)])),
                r.node(),
                node('Bots', children=[noah]),
                node('Listeners', children=[dialog, stop]),
                rig,
                node('Scripts', components=[comp('ScNeLevel0')]),
            ]}


def achiv2(L):
    # the establishing shot looks past the gazebo, whose roof would fill its lower half from behind
    rig = kit.intro_rig('IntroRig', 'StartGameHorror002', (0, 0, 16), [
        ('_Camera0', 'Cam0', (6, 4, 30), (0, 3, 10)),
        ('_Camera1', 'Cam1', (3, 1.8, 18), (0, 1.6, 11))])
    markers = markers_shared() + [
        kit.marker('SpawnEnemy1', 'ScNeSpawnEnemy1', (39, 0, 0)),
        node('NewSpawn', id='new_spawn', position=(0, 0, 16), rotation=[0, 180, 0]),
    ] + triggers_shared() + [
        kit.trigger('TriggerDeathSnHome3', (8, 1.5, -66), [2, 3, 3], 'TriggerDeathSnHome3'),
        kit.trigger('Win0achiv2', (10, 1.5, -74), [4, 3, 4], 'Win0achiv2'),
    ]
    locks = [lock_on('FrontDoor', 'key_blue', '-z'), lock_on('BackDoor', 'key_blue', '+z'),
             lock_on('KitchenEastDoor', 'key_blue', '+x'), lock_on('LibraryDoor', 'key_blue', '+x'),
             lock_on('LodgeWestDoor', 'key_green', '-x')]
    r = rooms(DOORS + [LODGE_SOUTH])
    slots = [kit.script_slot(f'Slot{sid}', mdl, pos, yaw, sid) for (sid, mdl, pos, yaw, _) in SLOTS]
    fixed = [
        kit.cabinet('GunCabinet', kit.GUNCAB, (-14.6, 0, 3), 90, [('sawed_gun', 1)], random=False),
        kit.cabinet('BathroomCabinet', kit.CABINET, (14.6, UF, 4.4), 270, [('first_aid_box', 1)], random=False),
        kit.cabinet('LodgeCabinet', kit.CABINET, (13.6, 0, -63), 270,
                    [('sawed_gun', 1), ('ammo_shotguns', 8), ('first_aid_box', 1)], random=False),
    ]
    # Oliver, the captive in the cage: ObjectId 20 on the hit box that carries the Damage
    oliver = node('Oliver', template='Bots/People/Oliver', id='oliver', position=(-4.5, CELLAR, 8), rotation=[0, 90, 0],
                  components=[comp('BotGoToLifes', {'PointGo': ref('oliver_spot'), '_Animation': 'sit', '_valueLifes': 100}),
                              comp('BotsName', {'_Id': 5, '_Color': '#C8E0A0'})],
                  children=[node('HitBox20', tag='Bot', position=(0, 1.0, 0), components=[
                      box_collider([0.5, 1.2, 0.4]),
                      comp('Damage', {'_OwnerObject': ref('oliver'), '_FXSound': 'Sounds/Standart/hurt', '_Mnojitel': 1}),
                      comp('ObjectId', {'_id': 20})])])
    spot = node('OliverSpot', id='oliver_spot', position=(-4.5, CELLAR, 8))
    return {'name': 'Game0', 'comment': 'Liam at the mansion: defeat Freddy (tools/levels/build.py)',
            'components': [comp('NavRebake')],
            'children': [
                node('Geometry', children=[node('Estate', template=ESTATE), lodge_south(L, True)]),
                node('Markers', children=markers + [spot]),
                node('Doors', children=r.place(doors([LODGE_SOUTH]) + locks + [pantry_window()])),
                node('Objects', children=r.place(boards() + slots + fixed + hiding_spots() + services((4, GF, 16)) + [attic_ladder(),
                    item('Axe', 'axe', (20, 0.7, 18), 90), item('Machete', 'machete', (43, 1.0, 3.3), 90)])),
                r.node(),
                node('Bots', children=[oliver]),
                rig,
                node('Scripts', position=(-4.5, CELLAR - 0.5, 8),
                     components=[comp('ScNeLevel02', {'_NewSpawn': ref('new_spawn')})]),
            ]}


def lobby_scene():
    """R1: the ground slab, the one SpawnPlayer, the moon and the fog; the loader brings the level."""
    ground = []
    for (x0, x1, z0, z1) in split_rect((-80, 80, -90, 80), [(-15, 15, -10, 10)]):
        ground.append(([x1 - x0, 0.5, z1 - z0], [(x0 + x1) / 2, -0.25, (z0 + z1) / 2]))
    parts = [{'shape': 'box', 'material': 'grass', 'size': r3(s), 'position': r3(c)} for s, c in ground]
    model = {'comment': 'the grass of the Lobby scene, written by tools/levels', 'materials': {'grass': 'Levels/Mansion/Materials/lawn'},
             'parts': parts}
    return model, {
        'settings': {
            'fog': {'colour': '#20262E', 'start': 6, 'end': 40, 'heightDensity': 0.3, 'heightTop': -0.4, 'heightFade': 6,
                    'heightColour': '#06080B'},
            'ambient': '#1E2533',
            'look': {'grain': 0.2},
            'navigation': {'cellSize': 0.25, 'cellHeight': 0.1, 'agentRadius': 0.25, 'tileSize': 64}},
        'objects': [
            {'name': 'Boot', 'comment': 'services, controls, HUD, player, fade-in', 'components': [{'type': 'LoadGame'}]},
            {'name': 'SpawnPlayer', 'position': [3, 0, -36], 'rotation': [0, 0, 0], 'components': [{'type': 'SpawnPlayer'}]},
            {'name': 'Ground', 'comment': 'grass round the house footprint (the level brings the house floor)',
             'components': [{'type': 'MeshRenderer', 'fields': {'model': 'Levels/Mansion/Lawn'}},
                            {'type': 'NavObstacle', 'fields': {'carve': False, 'size': [0.01, 0.01, 0.01]}}] +
                           [{'type': 'BoxCollider', 'fields': {'size': r3(s), 'center': r3(c)}} for s, c in ground]},
            {'name': 'Moon', 'rotation': [38, 210, 0], 'comment': 'cold blue moonlight',
             'components': [{'type': 'Light', 'fields': {'type': 'Directional', 'color': '#7C92C0', 'intensity': 0.45,
                                                         'shadows': True}}]},
            {'name': 'LoadLevel', 'comment': 'puts the level of the chosen character in',
             'components': [{'type': 'ShLoadGame'}]},
        ]}
