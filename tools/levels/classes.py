"""What the game registers: component classes, their bases and fields, read from the C++ sources
(HL_COMPONENT and the marker macros; `.field("name", &Class::member)`), so that the builder can
check every component and field it writes before a template would fail to load."""
import os, re

from levelkit import ROOT

COMPONENT = re.compile(r'HL_COMPONENT\(\s*(\w+)\s*,\s*([\w:]+)\s*\)')
MACROS = {re.compile(r'HL_BOT_MARKER\(\s*(\w+)\s*\)'): 'Behaviour',
          re.compile(r'HL_PEACE_POINTS\(\s*(\w+)\s*\)'): 'PeaceBotPoints'}
FIELD = re.compile(r'field\(\s*"(\w+)"\s*,\s*&(\w+)::')


def scan(root=ROOT):
    bases, fields = {}, {}
    for top in ('engine', 'game'):
        for d, _, names in os.walk(os.path.join(root, top)):
            for n in names:
                if not n.endswith(('.h', '.cpp')):
                    continue
                text = open(os.path.join(d, n), encoding='utf-8', errors='replace').read()
                text = re.sub(r'//[^\n]*', '', text)
                if 'define HL_' in text and 'HL_COMPONENT(Name' in text:
                    text = re.sub(r'#define[^\n]*(\\\n[^\n]*)*', '', text)
                for m in COMPONENT.finditer(text):
                    bases[m.group(1)] = m.group(2).split('::')[-1]
                for rx, base in MACROS.items():
                    for m in rx.finditer(text):
                        bases[m.group(1)] = base
                for m in FIELD.finditer(text):
                    fields.setdefault(m.group(2), set()).add(m.group(1))
    return Classes(bases, fields)


class Classes:
    def __init__(self, bases, fields):
        self.bases, self.fields = bases, fields

    def known(self, cls):
        return cls in self.bases

    def has_field(self, cls, field):
        seen = set()
        while cls and cls not in seen:
            seen.add(cls)
            if field in self.fields.get(cls, ()):
                return True
            cls = self.bases.get(cls)
        return False


def components_of(doc):
    """Every (node, component) of a template or scene document, nested overrides included."""
    stack = list(doc.get('objects', [])) if 'objects' in doc else [doc]
    while stack:
        n = stack.pop()
        for c in n.get('components', []):
            yield n, c
        for c in n.get('override', []):
            yield n, c
        stack.extend(n.get('children', []))


# Pieces that would stand in the way for good without their behaviour (a door that never opens, a
# lock that never falls): while their class is pending their solid colliders go too.
BLOCKERS = {'Door', 'LockByKey'}


def drop_pending(doc, pending):
    """Leaves out components of classes that are not in the game yet; returns their class names."""
    dropped = set()
    stack = list(doc.get('objects', [])) if 'objects' in doc else [doc]
    while stack:
        n = stack.pop()
        if 'components' in n:
            gone = {c['type'] for c in n['components'] if c['type'] in pending}
            blocked = gone & BLOCKERS
            keep = [c for c in n['components'] if c['type'] not in pending and not
                    (blocked and c['type'] == 'BoxCollider' and not c.get('fields', {}).get('isTrigger'))]
            dropped |= gone
            if keep:
                n['components'] = keep
            else:
                del n['components']
        stack.extend(n.get('children', []))
    return dropped


def problems(doc, classes, where):
    out = []
    for n, c in components_of(doc):
        t = c['type']
        if not classes.known(t):
            out.append(f'{where}: {n.get("name")}: unknown class {t}')
            continue
        for f in c.get('fields', {}):
            if not classes.has_field(t, f):
                out.append(f'{where}: {n.get("name")}: {t} has no field {f}')
    return out
