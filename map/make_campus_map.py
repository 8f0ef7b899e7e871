#!/usr/bin/python3
"""Writes campus.map, the campus map's buildings, from the zone table in
catalogue/core/ZoneFinder.cpp: every building of the table under the id the program gives its
rooms, laid out as a schematic campus, one block of buildings per zone. Run once; positions are
corrected in campus.map itself afterwards."""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, '..', 'catalogue', 'core', 'ZoneFinder.cpp')
OUT = os.path.join(HERE, 'campus.map')

WIDTH, HEIGHT = 19140, 9540  # the whole map, in twips

# Where each zone lies: (left, top, right, bottom). The north of the campus is on the left,
# the south on the right, as the navigator's zoom buttons show them.
ZONES = {
    'h': (300, 300, 6200, 3000), 'b': (6500, 300, 12500, 3000), 'g': (12800, 300, 18840, 3000),
    'c': (300, 3300, 6200, 6200), 'e': (6500, 3300, 12500, 6200), 'i': (12800, 3300, 18840, 6200),
    'a': (300, 6500, 6200, 9240), 'd': (6500, 6500, 12500, 9240), 'f': (12800, 6500, 18840, 9240),
}


def mapbuilding(room):
    pieces = room.split('-')
    building = pieces[0]
    if len(pieces) >= 3 and len(pieces[1]) <= 1:
        building += '-' + pieces[1]
    for _ in range(3):
        if building.startswith('0'):
            building = building[1:]
    building = building.replace('-', '_')
    for old, new in (('49', '49_1'), ('203', '1005'), ('13_1', '13'), ('52_2', '52'), ('15_1', '15')):
        if building == old:
            building = new
    return building


def zone_part(code):
    return code.lower().replace('-1', '').replace('-2', '')


def zone_table():
    text = open(TABLE, encoding='utf-8').read()
    entries = re.findall(r'\{u"([A-Z0-9-]+)", u"([0-9-]+)", (?:u"([0-9-]+)"|nullptr)\}', text)
    return [(code, prefix, padded or None) for code, prefix, padded in entries]


def main():
    zones = {}
    owner = {}
    for code, prefix, padded in zone_table():
        # The first entry a room matches decides its zone, so a building keeps its first zone.
        for p in filter(None, (prefix, padded)):
            building = mapbuilding(p + '101')
            if building in owner:
                continue
            owner[building] = zone_part(code)
            zones.setdefault(zone_part(code), []).append(building)
    lines = ['# The campus map: one building a line, "id zone left top right bottom" in map twips',
             '# (the whole map is 0 0 %d %d). Written by make_campus_map.py from the zone table;' % (WIDTH, HEIGHT),
             '# correct positions here.']
    for zone in sorted(zones):
        left, top, right, bottom = ZONES[zone]
        ids = zones[zone]
        w, h = right - left, bottom - top
        columns = max(1, math.ceil(math.sqrt(len(ids) * w / h)))
        rows = math.ceil(len(ids) / columns)
        cw, ch = w // columns, h // rows
        for n, building in enumerate(ids):
            x = left + (n % columns) * cw
            y = top + (n // columns) * ch
            mx, my = cw // 6, ch // 6
            lines.append('%s %s %d %d %d %d' % (building, zone, x + mx, y + my, x + cw - mx, y + ch - my))
    with open(OUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
