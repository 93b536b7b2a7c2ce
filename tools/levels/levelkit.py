"""The level builder: turns a compact description of a level (rooms, walls
with door and window openings, slabs, stairs, fences, roofs, props and
placements of kit pieces by name) into model files, level templates and
scenes. docs/levels.md describes the format; tools/levels/build.py writes or
checks every level.

Static geometry is merged: every box and shape of one chunk goes into one
model file (one submesh, so one draw call, per material), and its colliders
go onto a few objects without renderers (axis-aligned boxes as BoxCollider
components with a centre on one object, turned boxes on children of it).

Units are metres; x east, z north, y up; yaw in degrees clockwise seen from
above (0 faces +z, 90 faces +x), as the engine's Euler angles (yaw outermost).
"""
import hashlib, json, math, os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')

# Surface materials every level may name by a short word.
MATERIALS = {w: 'Materials/' + w for w in (
    'brick', 'plaster', 'wallpaper', 'planks', 'floorboards', 'concrete', 'gravel', 'grass', 'dirt',
    'metal', 'metal_dark', 'rust', 'fabric', 'glass', 'lantern_flame', 'lantern_glass')}


def r3(v):
    """Rounds coordinates so the written files stay short and stable."""
    return [round(float(x), 4) + 0.0 for x in v]


def yaw_vec(yaw, v):
    """Turns (x, y, z) by `yaw` degrees about +y (engine convention)."""
    a = math.radians(yaw)
    c, s = math.cos(a), math.sin(a)
    x, y, z = v
    return (c * x + s * z, y, -s * x + c * z)


# ---- template nodes ------------------------------------------------------------------------------

def node(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    n = {'name': name}
    for k in ('id', 'template', 'tag', 'layer', 'active'):
        v = extra.pop(k, None)
        if v is not None:
            n[k] = v
    if position is not None:
        n['position'] = r3(position)
    if rotation is not None:
        n['rotation'] = r3(rotation) if not isinstance(rotation, (int, float)) else r3([0, rotation, 0])
    if scale is not None:
        n['scale'] = scale
    for k in ('override', 'comment'):
        v = extra.pop(k, None)
        if v is not None:
            n[k] = v
    if components:
        n['components'] = components
    if children:
        n['children'] = children
    if extra:
        raise ValueError(f'node {name}: unknown keys {sorted(extra)}')
    return n


def comp(type_, fields=None, id=None, enabled=None):
    c = {'type': type_}
    if id:
        c['id'] = id
    if enabled is not None:
        c['enabled'] = enabled
    if fields:
        c['fields'] = fields
    return c


def ref(id_):
    return {'ref': id_}


def box_collider(size, center=(0, 0, 0), trigger=False):
    f = {'size': r3(size)}
    if any(center):
        f['center'] = r3(center)
    if trigger:
        f['isTrigger'] = True
    return comp('BoxCollider', f)


# Rooms bits (MeshRenderer and Light "rooms"): a point or spot lamp lights only geometry sharing a bit,
# so a lantern outside a house leaves the inner faces of its walls, floors and ceilings dark (walls stop
# light only through shadow maps, which few lamps get). Geometry and lamps left unmarked share every bit.
OUTDOORS = 1
INDOORS = 2


def renderer(model, shadows=None, materials=None, rooms=None):
    f = {'model': model}
    if materials:
        f['materials'] = materials
    if shadows:
        f['shadowCastingMode'] = shadows
    if rooms is not None:
        f['rooms'] = rooms
    return comp('MeshRenderer', f)


class Rooms:
    """The indoor volumes of a level (a house's inside, by its footprint and height: RoomsVolume boxes on
    INDOORS) and a doorway volume on both bits across every door in their outer walls. Characters take
    the bits of where they stand from them as they move (the game's RoomsFollower); `place` gives a
    placed door, prop or item the bits of where it stands, once (the game's Rooms, which reaches every
    renderer under an instance). The rule, the game's as well: the bits of every volume holding the
    point, else OUTDOORS."""

    def __init__(self, indoors, doors=()):
        """indoors: (name, (x0, y0, z0), (x1, y1, z1)); doors: (centre, wall along 'x' or 'z', width) of
        every door, those off the indoor volumes' outer walls left out."""
        self.volumes = [(name, tuple(lo), tuple(hi), INDOORS) for (name, lo, hi) in indoors]
        for (centre, along, width) in doors:
            name = self._outer_wall(centre, along)
            if name:
                x, y, z = centre
                a, d = width / 2 + 0.3, 1.0  # half the box along the wall and across it
                lo, hi = ((x - a, y - 0.5, z - d), (x + a, y + 2.5, z + d)) if along == 'x' else \
                    ((x - d, y - 0.5, z - a), (x + d, y + 2.5, z + a))
                self.volumes.append((f'{name}Doorway{len(self.volumes)}', lo, hi, INDOORS | OUTDOORS))

    def _outer_wall(self, centre, along):
        """The indoor volume whose outer wall holds the doorway at `centre`, or None."""
        across, other = (2, 0) if along == 'x' else (0, 2)
        for (name, lo, hi, _) in self.volumes:
            on_face = min(abs(centre[across] - lo[across]), abs(centre[across] - hi[across])) < 0.35
            if on_face and lo[other] <= centre[other] <= hi[other] and lo[1] <= centre[1] <= hi[1]:
                return name
        return None

    def at(self, pos):
        bits = 0
        for (_, lo, hi, b) in self.volumes:
            if all(lo[i] <= pos[i] <= hi[i] for i in range(3)):
                bits |= b
        return bits or OUTDOORS

    def node(self):
        return node('Rooms', comment='indoor and doorway volumes: characters take the rooms bits of where they stand',
                    children=[node(name, position=[(lo[i] + hi[i]) / 2 for i in range(3)], components=[
                        comp('RoomsVolume', {'size': r3([hi[i] - lo[i] for i in range(3)]), 'rooms': b})])
                        for (name, lo, hi, b) in self.volumes])

    def place(self, nodes):
        """Gives each placed node (with a position, in level coordinates) the bits of where it stands."""
        for n in nodes:
            if 'position' in n:
                comps = [c for c in n.get('components', []) if c['type'] != 'Rooms']
                n['components'] = comps + [comp('Rooms', {'rooms': self.at(n['position'])})]
        return nodes


# ---- models --------------------------------------------------------------------------------------

class Model:
    """A prop made of shapes, written as a .model.json at `path` (a resource path) or merged into a
    chunk. Parts are model-file parts; `box` adds the common one."""

    def __init__(self, path, comment, materials, parts=None, icon=None, bounds=None):
        self.path, self.comment, self.materials = path, comment, dict(materials)
        self.parts = list(parts or [])
        self.icon = icon
        self.bounds = bounds  # (size, centre) of its collider; None: fitted to its boxes

    def box(self, mat, size, pos, **kw):
        self.parts.append(dict(shape='box', material=mat, size=r3(size), position=r3(pos), **kw))
        return self

    def add(self, shape, mat, pos, **kw):
        self.parts.append(dict(shape=shape, material=mat, position=r3(pos), **kw))
        return self

    def collider_box(self):
        """(size, centre) of the box that holds every box part (other shapes by their position)."""
        if self.bounds:
            return self.bounds
        lo, hi = [1e9] * 3, [-1e9] * 3
        for p in expand_parts(self.parts):
            size = p.get('size', [2 * p.get('radius', 0.1)] * 3)
            if p.get('rotation') and p['shape'] != 'box':
                size = [max(size)] * 3
            for i in range(3):
                lo[i] = min(lo[i], p['position'][i] - size[i] / 2)
                hi[i] = max(hi[i], p['position'][i] + size[i] / 2)
        return [hi[i] - lo[i] for i in range(3)], [(hi[i] + lo[i]) / 2 for i in range(3)]

    def document(self):
        d = {'comment': self.comment, 'materials': self.materials, 'parts': self.parts}
        if self.icon:
            d['icon'] = self.icon
        return d


def expand_parts(parts):
    """`at` and `mirror` written out, so parts can be moved into another frame."""
    out = []
    for p in parts:
        p = dict(p)
        ats = p.pop('at', None)
        mirror = p.pop('mirror', None)
        base = p.get('position', [0, 0, 0])
        copies = [[base[i] + a[i] for i in range(3)] for a in ats] if ats else [base]
        for c in copies:
            q = dict(p, position=c)
            out.append(q)
            if mirror == 'x':
                rot = q.get('rotation', [0, 0, 0])
                out.append(dict(q, position=[-c[0], c[1], c[2]], rotation=[rot[0], -rot[1], -rot[2]]))
    return out


def place_parts(parts, pos, yaw, material_map):
    """Parts of a model moved to `pos` and turned by `yaw`, with their materials renamed."""
    out = []
    for p in expand_parts(parts):
        q = dict(p)
        lp = q.get('position', [0, 0, 0])
        w = yaw_vec(yaw, lp)
        q['position'] = r3([w[0] + pos[0], w[1] + pos[1], w[2] + pos[2]])
        rot = list(q.get('rotation', [0, 0, 0]))
        rot[1] = (rot[1] + yaw) % 360
        if any(rot):
            q['rotation'] = r3(rot)
        else:
            q.pop('rotation', None)
        if 'material' in q:
            q['material'] = material_map[q['material']]
        out.append(q)
    return out


# ---- chunks of static geometry -------------------------------------------------------------------

class Chunk:
    """Static geometry of one area: one model (one draw call per material) and its colliders.

    Collider kinds: 'solid' (walls, floors: baked into navigation, blocks walking and sight),
    'fence' (solid, baked, on "Ignore Raycast" so sight, shots and taps pass),
    'player' (blocks the player only: under a NavObstacle that does not carve, so never baked),
    and 'navblock' (no collider: a NavObstacle that carves the mesh, for window openings).

    rooms: the chunk's rooms bits (OUTDOORS, INDOORS; none: every bit), given to its renderer and to its
    lamps that name none. A wall's two skins can go to other chunks: the inner one (its `inner`
    material) to `inner_to`, the outer one to `outer_to`, so a house's outside and inside take
    different lamps."""

    def __init__(self, level, name, shadows=True, rooms=None):
        self.level, self.name, self.shadows, self.rooms = level, name, shadows, rooms
        self.inner_to = self.outer_to = None
        self.parts = []
        self.materials = {}
        self.colliders = {'solid': [], 'fence': [], 'player': []}
        self.turned = []  # (kind, size, centre, rotation)
        self.navblocks = []  # (size, centre)
        self.lights = []  # (name, position, Light fields)
        self.inline_looks = {}  # material key -> (its description without colour, rgb)

    def mat(self, word):
        path = self.level.material(word)
        key = path.replace('/', '_')
        self.materials[key] = path
        return key

    # -- raw pieces
    def box(self, mat, lo, hi, collide='solid', render=True):
        """An axis-aligned box from corner `lo` to corner `hi`."""
        size = [abs(hi[i] - lo[i]) for i in range(3)]
        centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
        if min(size) <= 0:
            return
        if render and mat:
            self.parts.append({'shape': 'box', 'material': self.mat(mat), 'size': r3(size), 'position': r3(centre)})
        if collide:
            self.colliders[collide].append((size, centre))

    def turned_box(self, mat, size, centre, rotation, collide='solid', render=True):
        if render and mat:
            self.parts.append({'shape': 'box', 'material': self.mat(mat), 'size': r3(size), 'position': r3(centre),
                               'rotation': r3(rotation)})
        if collide:
            self.turned.append((collide, size, centre, rotation))

    def shape(self, shape, mat, pos, **kw):
        self.parts.append(dict(shape=shape, material=self.mat(mat), position=r3(pos), **kw))

    def lantern(self, name, pos, color='#FFB060', intensity=1.6, range_=9, shadows=False, flicker=0.35, halo=0.45,
                flame=None, rooms=None):
        """A hanging oil lantern (Props/Lantern's shape) merged into the chunk, so that every lantern of
        an area shares the area's draw calls; its light is a child object of the chunk."""
        x, y, z = pos
        cyl = lambda r, h, at: self.parts.append({'shape': 'cylinder', 'material': self.mat('metal_dark'), 'radius': r,
                                                  'height': h, 'position': r3((x, y + at, z)), 'segments': 12})
        cyl(0.1, 0.02, -0.13)
        cyl(0.1, 0.025, 0.135)
        cyl(0.05, 0.03, 0.18)
        self.parts.append({'shape': 'cylinder', 'material': self.mat('lantern_glass'), 'radius': 0.075, 'height': 0.11,
                           'position': r3(pos), 'segments': 12})
        for dx in (-0.075, 0.075):
            for dz in (-0.075, 0.075):
                self.parts.append({'shape': 'box', 'material': self.mat('metal_dark'), 'size': [0.014, 0.24, 0.014],
                                   'position': r3((x + dx, y, z + dz))})
        self.parts.append({'shape': 'box', 'material': self.mat('metal_dark'), 'size': [0.08, 0.012, 0.012],
                           'position': r3((x, y + 0.23, z))})
        self.parts.append({'shape': 'sphere', 'material': self.mat(flame or 'lantern_flame'), 'radius': 0.5,
                           'scale': [0.035, 0.075, 0.035], 'position': r3((x, y - 0.04, z)), 'rings': 6, 'segments': 8})
        fields = {'type': 'Point', 'color': color, 'intensity': intensity, 'range': range_,
                  'flicker': flicker, 'halo': halo, 'shadows': shadows}
        if rooms is not None:
            fields['rooms'] = rooms
        self.lights.append((name, pos, fields))

    def light(self, name, pos, fields):
        """A light without a lantern (a glow)."""
        self.lights.append((name, pos, fields))

    def navblock(self, lo, hi):
        self.navblocks.append(([abs(hi[i] - lo[i]) for i in range(3)], [(hi[i] + lo[i]) / 2 for i in range(3)]))

    def prop(self, model, pos, yaw=0, collide='solid'):
        """A model merged into the chunk (its materials join the chunk's), with its bounding collider."""
        mm = {k: self.mat(v) if isinstance(v, str) else self._inline(k, v) for k, v in model.materials.items()}
        self.parts.extend(place_parts(model.parts, pos, yaw, mm))
        if collide:
            size, c = model.collider_box()
            w = yaw_vec(yaw, c)
            centre = [pos[0] + w[0], pos[1] + w[1], pos[2] + w[2]]
            if round(yaw) % 90 == 0:
                if round(yaw) % 180:
                    size = [size[2], size[1], size[0]]
                self.colliders[collide].append((size, centre))
            else:
                self.turned.append((collide, size, centre, [0, yaw, 0]))

    def _inline(self, key, desc):
        """A prop's own material: joined to one of the chunk's that looks the same kind and nearly the
        same colour (every material is a submesh, one more draw call), else added."""
        col = _rgb(desc.get('color')) if isinstance(desc, dict) else None
        kind = {k: v for k, v in desc.items() if k != 'color'} if isinstance(desc, dict) else desc
        if col is not None:
            for k, (other_kind, other_col) in self.inline_looks.items():
                if other_kind == kind and sum((a - b) ** 2 for a, b in zip(col, other_col)) < 40 ** 2:
                    return k
        k = key + '_' + hashlib.md5(json.dumps(desc, sort_keys=True).encode()).hexdigest()[:6]
        self.materials[k] = desc
        if col is not None:
            self.inline_looks[k] = (kind, col)
        return k

    # -- building elements
    def slab(self, mat, x0, x1, z0, z1, y0, y1, holes=(), collide='solid'):
        """A floor, ceiling or terrain slab; `holes` are (x0, x1, z0, z1) cut out of it."""
        for (a0, a1, b0, b1) in split_rect((x0, x1, z0, z1), holes):
            self.box(mat, (a0, y0, b0), (a1, y1, b1), collide)

    def wall(self, mat, a, b, y0, height, thick=0.2, openings=(), inner=None, inner_side=1, collide='solid'):
        """A straight wall along x or z from point a=(x, z) to b, centred on that line.

        openings: (centre along the wall, width, bottom, top) measured from y0; 'door'/'window' helpers
        make them. A window opening gets an invisible navigation blocker (bots never path through).
        inner: a second material for one face (the wall is split in two skins); inner_side +1 puts it
        on the +z (or +x) side."""
        along_x = abs(b[1] - a[1]) < 1e-6
        if along_x:
            s0, s1 = sorted((a[0], b[0]))
            fixed = a[1]
        else:
            s0, s1 = sorted((a[1], b[1]))
            fixed = a[0]
        spans = []  # (s0, s1, bottom, top)
        cuts = sorted(openings, key=lambda o: o[0])
        cur = s0
        for (c, w, bot, top, *rest) in cuts:
            o0, o1 = c - w / 2, c + w / 2
            if o0 < s0 - 1e-6 or o1 > s1 + 1e-6:  # its sill and lintel would float beside the wall
                raise ValueError('an opening at %g, %g wide, reaches beyond its wall (%g..%g along it, at %g)'
                                 % (c, w, s0, s1, fixed))
            if o0 > cur:
                spans.append((cur, o0, 0, height))
            if bot > 0:
                spans.append((o0, o1, 0, bot))
            if top < height:
                spans.append((o0, o1, top, height))
            if rest and rest[0] == 'window':
                lo = (o0, y0 + bot, fixed - thick / 2) if along_x else (fixed - thick / 2, y0 + bot, o0)
                hi = (o1, y0 + top, fixed + thick / 2) if along_x else (fixed + thick / 2, y0 + top, o1)
                if along_x:
                    self.navblock((o0, y0, fixed - thick / 2 - 0.3), (o1, y0 + top, fixed + thick / 2 + 0.3))
                else:
                    self.navblock((fixed - thick / 2 - 0.3, y0, o0), (fixed + thick / 2 + 0.3, y0 + top, o1))
                if len(rest) > 1 and rest[1]:
                    g = rest[1]  # a fixed pane: thin glass with its own collider
                    if along_x:
                        self.box(g, (o0, y0 + bot, fixed - 0.02), (o1, y0 + top, fixed + 0.02), 'solid')
                    else:
                        self.box(g, (fixed - 0.02, y0 + bot, o0), (fixed + 0.02, y0 + top, o1), 'solid')
            cur = max(cur, o1)
        if cur < s1:
            spans.append((cur, s1, 0, height))
        for (p0, p1, bot, top) in spans:
            if p1 - p0 < 1e-4 or top - bot < 1e-4:
                continue
            skins = [(mat, -thick / 2, thick / 2, self)] if not inner else (
                [(mat, -thick / 2, 0, self.outer_to), (inner, 0, thick / 2, self.inner_to)] if inner_side > 0 else
                [(inner, -thick / 2, 0, self.inner_to), (mat, 0, thick / 2, self.outer_to)])
            for (m, t0, t1, to) in skins:
                to = to or self
                if along_x:
                    to.box(m, (p0, y0 + bot, fixed + t0), (p1, y0 + top, fixed + t1), None)
                else:
                    to.box(m, (fixed + t0, y0 + bot, p0), (fixed + t1, y0 + top, p1), None)
            if collide:
                if along_x:
                    self.colliders[collide].append(([p1 - p0, top - bot, thick], [(p0 + p1) / 2, y0 + (bot + top) / 2, fixed]))
                else:
                    self.colliders[collide].append(([thick, top - bot, p1 - p0], [fixed, y0 + (bot + top) / 2, (p0 + p1) / 2]))

    def room(self, x0, x1, z0, z1, y0, height, walls, thick=0.2):
        """Walls round a rectangle; `walls` maps 'S','N','W','E' to (material, openings[, inner, inner_side])
        (a missing side has no wall). The walls run along the rectangle's edges."""
        sides = {'S': ((x0, z0), (x1, z0)), 'N': ((x0, z1), (x1, z1)),
                 'W': ((x0, z0), (x0, z1)), 'E': ((x1, z0), (x1, z1))}
        for k, (a, b) in sides.items():
            if k not in walls:
                continue
            side = walls[k]
            mat, openings = side[0], side[1] if len(side) > 1 else ()
            inner = side[2] if len(side) > 2 else None
            inner_side = side[3] if len(side) > 3 else (1 if k in 'SW' else -1)
            self.wall(mat, a, b, y0, height, thick, openings, inner, inner_side)

    def stair(self, mat, x0, x1, z0, z1, y0, y1, rising='+z', solid_below=None, side=None):
        """Steps over the rectangle rising toward `rising` from y0 to y1, each at most 0.18 m; one turned
        ramp collider walks them smoothly. solid_below: fill under each step down to that height."""
        n = max(1, math.ceil((y1 - y0) / 0.18 - 1e-6))
        rise = (y1 - y0) / n
        axis_z = rising in ('+z', '-z')
        length = (z1 - z0) if axis_z else (x1 - x0)
        tread = length / n
        sign = 1 if rising[0] == '+' else -1
        for i in range(n):
            top = y0 + rise * (i + 1)
            bottom = solid_below if solid_below is not None else top - 0.2
            if axis_z:
                a = z0 + tread * i if sign > 0 else z1 - tread * (i + 1)
                self.box(mat, (x0, bottom, a), (x1, top, a + tread), None)
            else:
                a = x0 + tread * i if sign > 0 else x1 - tread * (i + 1)
                self.box(mat, (a, bottom, z0), (a + tread, top, z1), None)
        angle = math.degrees(math.atan2(y1 - y0, length))
        hyp = math.hypot(length, y1 - y0)
        thick = 0.3
        # the ramp's top face runs through the step nosings
        cy = (y0 + y1) / 2 - thick / 2 * math.cos(math.radians(angle))
        if axis_z:
            off = thick / 2 * math.sin(math.radians(angle)) * sign
            centre = [(x0 + x1) / 2, cy, (z0 + z1) / 2 + off]
            rot = [-angle * sign, 0, 0]
            size = [x1 - x0, thick, hyp]
        else:
            off = thick / 2 * math.sin(math.radians(angle)) * sign
            centre = [(x0 + x1) / 2 + off, cy, (z0 + z1) / 2]
            rot = [0, 0, angle * sign]
            size = [hyp, thick, z1 - z0]
        self.turned.append(('solid', size, centre, rot))

    def railing(self, mat, a, b, y0, height=1.0, posts=1.2):
        """A rail on posts from a=(x, z) to b: solid to walk against, low enough to see over."""
        (ax, az), (bx, bz) = a, b
        L = math.hypot(bx - ax, bz - az)
        n = max(1, int(L / posts))
        for i in range(n + 1):
            t = i / n
            x, z = ax + (bx - ax) * t, az + (bz - az) * t
            self.box(mat, (x - 0.04, y0, z - 0.04), (x + 0.04, y0 + height, z + 0.04), None)
        lo = (min(ax, bx) - 0.05, y0 + height - 0.08, min(az, bz) - 0.05)
        hi = (max(ax, bx) + 0.05, y0 + height, max(az, bz) + 0.05)
        self.box(mat, lo, hi, None)
        self.box(None, (min(ax, bx) - 0.05, y0, min(az, bz) - 0.05), (max(ax, bx) + 0.05, y0 + height, max(az, bz) + 0.05),
                 'solid', render=False)

    def fence(self, a, b, height=2.2, post='metal_dark', mesh='metal', spacing=2.5, kind='fence'):
        """A chain-link fence (on "Ignore Raycast": sight and shots pass) from a to b."""
        (ax, az), (bx, bz) = a, b
        L = math.hypot(bx - ax, bz - az)
        n = max(1, int(round(L / spacing)))
        for i in range(n + 1):
            t = i / n
            x, z = ax + (bx - ax) * t, az + (bz - az) * t
            self.box(post, (x - 0.05, 0, z - 0.05), (x + 0.05, height, z + 0.05), None)
        lo = (min(ax, bx) - 0.02, 0.05, min(az, bz) - 0.02)
        hi = (max(ax, bx) + 0.02, height - 0.05, max(az, bz) + 0.02)
        self.box(mesh, lo, hi, None)
        self.box(None, (lo[0] - 0.05, 0, lo[2] - 0.05), (hi[0] + 0.05, height, hi[2] + 0.05), kind, render=False)

    def gable_roof(self, mat, x0, x1, z0, z1, y0, rise, overhang=0.5, thick=0.2, ridge='x', gable_mat=None):
        """Two slopes over the rectangle, the ridge along `ridge`, and the gable ends filled."""
        across_z = ridge == 'x'  # the slopes fall toward -z and +z
        a0, a1, b0, b1 = (z0, z1, x0, x1) if across_z else (x0, x1, z0, z1)  # a across the ridge, b along it

        def xz(a, b):
            return (b, a) if across_z else (a, b)
        span = (a1 - a0) / 2
        half = span + overhang
        ang = math.degrees(math.atan2(rise, span))
        L = math.hypot(half, rise * half / span)
        mid = (a0 + a1) / 2
        for s in (-1, 1):
            x, z = xz(mid + s * (span / 2 + overhang / 2), (b0 + b1) / 2)
            y = y0 + rise - (L / 2) * math.sin(math.radians(ang)) + thick / 2
            length = b1 - b0 + 2 * overhang
            size, rot = ([length, thick, L], [s * ang, 0, 0]) if across_z else ([L, thick, length], [0, 0, -s * ang])
            self.turned_box(mat, size, [x, y, z], rot, collide=None)
        if gable_mat:
            steps = 6
            for i in range(steps):
                h0 = rise * i / steps
                w = span * (1 - (i + 0.5) / steps)
                for gb in (b0, b1):
                    lo, hi = xz(mid - w, gb - 0.1), xz(mid + w, gb + 0.1)
                    self.box(gable_mat, (lo[0], y0 + h0, lo[1]), (hi[0], y0 + h0 + rise / steps, hi[1]), None)

    # -- output
    def model_path(self):
        return f'{self.level.model_root}/{self.name}'

    def nodes(self):
        """The chunk's objects: the merged model and its colliders."""
        comps = [renderer(self.model_path(), None if self.shadows else 'Off', rooms=self.rooms)] if self.parts else []
        kids = []
        solid = [box_collider(s, c) for (s, c) in merge_boxes(self.colliders['solid'])]
        fence = [box_collider(s, c) for (s, c) in merge_boxes(self.colliders['fence'])]
        player = [box_collider(s, c) for (s, c) in merge_boxes(self.colliders['player'])]
        if solid:
            kids.append(node('Solid', components=solid))
        if fence:
            kids.append(node('Fences', layer='Ignore Raycast', components=fence))
        if player:
            kids.append(node('PlayerOnly', comment='blocks the player; left out of navigation',
                             components=[comp('NavObstacle', {'carve': False, 'size': [0.01, 0.01, 0.01]})] + player))
        for i, (kind, size, centre, rot) in enumerate(self.turned):
            k = node(f'Turned{i}', position=centre, rotation=rot, components=[box_collider(size)],
                     layer='Ignore Raycast' if kind == 'fence' else None)
            kids.append(k)
        for (name, pos, fields) in self.lights:
            if self.rooms is not None and 'rooms' not in fields:
                fields = dict(fields, rooms=self.rooms)
            kids.append(node(name, position=pos, components=[comp('Light', fields)]))
        for i, (size, centre) in enumerate(self.navblocks):
            kids.append(node(f'NavBlock{i}', position=centre, comment='keeps bots out of an opening; no collider',
                             components=[comp('NavObstacle', {'size': r3(size)})]))
        return node(self.name, components=comps, children=kids)

    def model_document(self):
        return {'comment': f'level geometry "{self.name}" of {self.level.name}, written by tools/levels',
                'materials': self.materials, 'parts': self.parts}


def _rgb(color):
    if isinstance(color, str) and color.startswith('#') and len(color) in (7, 9):
        return tuple(int(color[i:i + 2], 16) for i in (1, 3, 5))
    if isinstance(color, list) and len(color) >= 3:
        return tuple(int(255 * c) for c in color[:3])
    return None


def split_rect(rect, holes):
    """Rectangles covering `rect` minus `holes` (all (x0, x1, z0, z1))."""
    out = [rect]
    for h in holes:
        nxt = []
        for (x0, x1, z0, z1) in out:
            hx0, hx1, hz0, hz1 = max(x0, h[0]), min(x1, h[1]), max(z0, h[2]), min(z1, h[3])
            if hx0 >= hx1 or hz0 >= hz1:
                nxt.append((x0, x1, z0, z1))
                continue
            if z0 < hz0:
                nxt.append((x0, x1, z0, hz0))
            if hz1 < z1:
                nxt.append((x0, x1, hz1, z1))
            if x0 < hx0:
                nxt.append((x0, hx0, hz0, hz1))
            if hx1 < x1:
                nxt.append((hx1, x1, hz0, hz1))
        out = nxt
    return out


def merge_boxes(boxes):
    """Joins boxes that share two extents and touch along the third (wall pieces above and below an
    opening stay apart; a row of equal slabs becomes one collider)."""
    items = [(tuple(round(c - s / 2, 4) for s, c in zip(size, centre)),
              tuple(round(c + s / 2, 4) for s, c in zip(size, centre))) for size, centre in boxes]
    changed = True
    while changed:
        changed = False
        items.sort()
        out = []
        for lo, hi in items:
            merged = False
            for j, (l2, h2) in enumerate(out):
                for ax in range(3):
                    o = [i for i in range(3) if i != ax]
                    if all(lo[i] == l2[i] and hi[i] == h2[i] for i in o) and (abs(lo[ax] - h2[ax]) < 1e-4 or abs(hi[ax] - l2[ax]) < 1e-4):
                        nl = tuple(min(lo[i], l2[i]) for i in range(3))
                        nh = tuple(max(hi[i], h2[i]) for i in range(3))
                        out[j] = (nl, nh)
                        merged = changed = True
                        break
                if merged:
                    break
            if not merged:
                out.append((lo, hi))
        items = out
    return [([h[i] - l[i] for i in range(3)], [(h[i] + l[i]) / 2 for i in range(3)]) for l, h in items]


def door(centre, width=1.0, height=2.2):
    """An opening for a door: (centre along the wall, width, bottom, top)."""
    return (centre, width, 0.0, height)


def window(centre, width=1.2, sill=0.9, top=2.1, glass='glass'):
    """A window opening with a fixed pane (glass=None: an open hole); bots never path through it."""
    return (centre, width, sill, top, 'window', glass)


def arch(centre, width, height=2.6):
    return (centre, width, 0.0, height)


# ---- a level -------------------------------------------------------------------------------------

class Level:
    """A location's builder: chunks of geometry plus the files it writes (models, templates, scenes)."""

    def __init__(self, name, model_root):
        self.name, self.model_root = name, model_root
        self.chunks = []
        self.files = {}  # path under assets -> document
        self.extra_materials = {}

    def material(self, word):
        if word in MATERIALS:
            return MATERIALS[word]
        if word in self.extra_materials:
            return self.extra_materials[word]
        if '/' in word:
            return word
        raise KeyError(f'unknown material {word}')

    def tint(self, word, surface, color, **more):
        """A material of its own: a surface kind with a colour (written beside the level's models)."""
        path = f'{self.model_root}/Materials/{word}'
        self.extra_materials[word] = path
        doc = {'surface': surface, 'color': color}
        doc.update(more)
        self.files[path + '.mat.json'] = doc

    def chunk(self, name, shadows=True, rooms=None):
        c = Chunk(self, name, shadows, rooms)
        self.chunks.append(c)
        return c

    def write_model(self, model):
        self.files[model.path + '.model.json'] = model.document()

    def geometry_nodes(self):
        for c in self.chunks:
            if c.parts:
                self.files[c.model_path() + '.model.json'] = c.model_document()
        return [c.nodes() for c in self.chunks]


# ---- writing -------------------------------------------------------------------------------------

def dump(doc):
    """JSON with one object of the tree (or one model part) per line: short, stable and diffable."""
    def enc(v, depth):
        if isinstance(v, dict):
            if 'shape' in v or 'type' in v or not any(isinstance(x, (dict, list)) for x in v.values()) and depth > 1:
                return json.dumps(v, ensure_ascii=False)
            items = [f'{json.dumps(k)}: {enc(x, depth + 1)}' for k, x in v.items()]
            pad = ' ' * depth
            return '{' + (',\n' + pad).join(items) + '}'
        if isinstance(v, list):
            if not any(isinstance(x, (dict, list)) for x in v):
                return json.dumps(v, ensure_ascii=False)
            pad = ' ' * (depth + 1)
            return '[\n' + pad + (',\n' + pad).join(enc(x, depth + 1) for x in v) + ']'
        return json.dumps(v, ensure_ascii=False)
    return enc(doc, 0) + '\n'


def write_all(files, check):
    """Writes every file (path under assets/, or tests/... under the repository -> document); with check, reports the stale ones instead."""
    stale = []
    for path, doc in sorted(files.items()):
        full = os.path.join(ROOT, path) if path.startswith('tests/') else os.path.join(ASSETS, path)
        text = dump(doc)
        old = open(full, encoding='utf-8').read() if os.path.exists(full) else None
        if old == text:
            continue
        if check:
            stale.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
    return stale
