#!/usr/bin/env python3
"""assets/scenes/gameplay_world.json: the shore-and-town world of the
"GamePlay" scene and the content of its level groups.

The world is flat ground at height 0: the beach (z < 10), dunes between, the
town (z > 50) with its road and houses, and the sea (z < -50) under a water
volume tagged "SwimTrigger". Each level group "LevelN" holds its spawn point
"LevelN/Spawn" (read by the level controller) and its actors, as many of
each kind as the level table (src/facts/level_table.def) says:

  people     "Respawn" agents (count where people count), "Noscore" bystanders
  enemies    "Wolf" on the beach, "Enemy" in town (only where the level can fight)
  jet-skis   "JetSki" on a Patrol loop in the sea
  bikes      "Bike" driven by PatrolBike along the road (or the sand)
  props      "Moveables" crates, "Fence" sections and "Ball"s, kinematic until pushed

Everything is placed from fixed formulas, so the output is the same on every
run.

Write it: python3 tools/gen_scenes.py gameplay_world
"""
import json
import math

import level_table

FILE = "gameplay_world.json"


class _OneSpaceIndent:
    """The world's layout: plain JSON, one space a level."""

    def dumps(self, scene):
        return json.dumps(scene, indent=1) + "\n"


LAYOUT = _OneSpaceIndent()

SEA_EDGE_Z = -50.0
# Jet-skis ride above the sea surface (-0.1); a wreck drops onto it.
SKI_HEIGHT = 0.6
TOWN_EDGE_Z = 50.0

# Solid scenery the actors must not stand in: (centre x, centre z, size x, size z).
HOUSES = [(-50, 95, 10, 10), (-20, 100, 12, 10), (15, 98, 10, 12), (45, 102, 14, 10)]
HUT = (-55, -5, 6, 5)
OBSTACLES = HOUSES + [HUT]

# The level table: each level's spawn point (the level controller's `pos`
# names it) and what its group holds, placed so that its goal is met with
# room to spare under the table's counting rules.
LEVELS = level_table.load()

COLORS = {
    "people": [0.95, 0.75, 0.55, 1], "bystanders": [0.6, 0.6, 0.65, 1],
    "wolf": [0.45, 0.42, 0.4, 1], "enemy": [0.35, 0.2, 0.2, 1],
    "jetski": [0.9, 0.2, 0.15, 1], "bike": [0.2, 0.3, 0.85, 1],
}
MARKERS = {
    "people": [1, 0.85, 0.1, 1], "bystanders": [0.7, 0.7, 0.7, 1],
    "enemy": [1, 0.2, 0.2, 1], "vehicle": [0.2, 0.6, 1, 1],
}


def r(v):
    return round(v, 2)


TILES = ("beach", "ground", "road", "water", "plane")


def box_scenery(name, pos, scale, mesh, color, solid=True, tag=None):
    o = {"name": name, "position": [r(p) for p in pos], "scale": scale, "components": []}
    renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if mesh in TILES:
        # A tile's surface is its top face: it lies on the box's top, where
        # the collider holds the actors.
        o["children"] = [{"name": "Surface", "position": [0, 0.5, 0], "components": [renderer]}]
    else:
        o["components"].append(renderer)
    if solid:
        o["components"].append({"type": "BoxCollider"})
    if tag:
        o["tag"] = tag
    return o


def fitted(name, pos, size, mesh, model_size, color):
    """A solid box of `size` (centred at `pos`) drawn as `mesh`, a model of
    `model_size` standing on its origin: the model is a child scaled to fill
    the box, so what is drawn is what the collider holds."""
    sx, sy, sz = size
    mx, my, mz = model_size
    o = {"name": name, "position": [r(p) for p in pos], "scale": list(size),
         "components": [{"type": "BoxCollider"}],
         "children": [{"name": "Model", "position": [0, -0.5, 0],
                       "scale": [round(1.0 / mx, 4), round(1.0 / my, 4), round(1.0 / mz, 4)],
                       "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}]}
    return o


# The world's edges, drawn only (no colliders): the sea runs on to the
# horizon, the sand and the fields go on past the playable ground, and a
# ring of hills closes the view behind the town and along both sides.
HILLS = [
    # x, z, width, height
    (-150, 165, 100, 24), (-70, 190, 120, 30), (20, 180, 100, 22), (105, 195, 130, 32), (180, 140, 90, 20),
    (-200, 95, 80, 18), (200, 60, 90, 20), (-185, 20, 70, 14), (180, -5, 60, 12), (-240, 170, 130, 36),
    (250, 160, 120, 32), (-40, 250, 170, 44), (90, 270, 180, 46),
]
EDGE_TREES = [(-96, 70), (-92, 88), (-98, 104), (96, 72), (93, 90), (98, 106), (-70, 114), (-35, 116), (5, 118),
              (38, 115), (70, 113), (-115, 40), (118, 35)]
EDGE_PALMS = [(-120, -10), (-135, -32), (125, -20), (140, -38), (-110, 5), (112, 4)]


def horizon():
    def tile(name, x, z, sx, sz, mesh, color, y=-0.5):
        return box_scenery(name, (x, y, z), [sx, 1, sz], mesh, color, solid=False)
    sand, field = [0.93, 0.84, 0.6, 1], [0.35, 0.55, 0.3, 1]
    sea = [0.12, 0.42, 0.7, 1]
    children = [
        # Sand beyond both ends of the beach, fields beyond the town and dunes.
        tile("SandWest", -250, -20, 300, 60, "beach", sand), tile("SandEast", 250, -20, 300, 60, "beach", sand),
        tile("DunesWest", -250, 30, 300, 40, "beach", [0.85, 0.78, 0.55, 1]),
        tile("DunesEast", 250, 30, 300, 40, "beach", [0.85, 0.78, 0.55, 1]),
        tile("FieldsWest", -250, 80, 300, 60, "ground", field), tile("FieldsEast", 250, 80, 300, 60, "ground", field),
        tile("FieldsNorth", 0, 260, 800, 300, "ground", [0.36, 0.56, 0.3, 1]),
        # A darker band of wet sand along the waterline.
        tile("WetSand", 0, -48, 800, 4, "beach", [0.78, 0.68, 0.45, 1], y=-0.49),
        # The open sea around the bay, out to the horizon.
        tile("OpenSea", 0, -420, 1400, 580, "water", sea, y=-0.6),
        tile("SeaWest", -415, -90, 570, 80, "water", sea, y=-0.6),
        tile("SeaEast", 415, -90, 570, 80, "water", sea, y=-0.6),
    ]
    for i, (x, z, w, h) in enumerate(HILLS):
        children.append({"name": "Hill%d" % (i + 1), "position": [x, -0.3, z], "scale": [w, h, w * 0.8],
                         "rotation": [0, (i * 47) % 360, 0],
                         "components": [{"type": "MeshRenderer", "mesh": "hill", "castShadows": False}]})
    for i, (x, z) in enumerate(EDGE_TREES):
        children.append({"name": "Pine%d" % (i + 1), "position": [x, 0, z], "scale": [1.2, 1.2 + 0.1 * (i % 3), 1.2],
                         "components": [{"type": "MeshRenderer", "mesh": "tree"}]})
    for i, (x, z) in enumerate(EDGE_PALMS):
        children.append({"name": "EdgePalm%d" % (i + 1), "position": [x, 0, z], "rotation": [0, i * 61 % 360, 0],
                         "components": [{"type": "MeshRenderer", "mesh": "palm"}]})
    return {"name": "Horizon", "children": children}


def environment():
    beach = {"name": "Beach", "children": [
        box_scenery("Sand", (0, -0.5, -20), [200, 1, 60], "beach", [0.93, 0.84, 0.6, 1]),
        box_scenery("Sea", (0, -0.6, -90), [260, 1, 80], "water", [0.12, 0.42, 0.7, 1]),
        {"name": "Water", "tag": "SwimTrigger", "position": [0, 0.4, -90], "scale": [260, 2, 80],
         "components": [{"type": "BoxCollider", "isTrigger": True}]},
        fitted("Pier", (30, 0.2, -55), [4, 0.4, 30], "pier", (1, 1, 1), [0.62, 0.45, 0.28, 1]),
        fitted("Hut", (-55, 1.5, -5), [6, 3, 5], "hut", (3, 3.1, 3), [0.7, 0.5, 0.3, 1]),
        box_scenery("Dunes", (0, -0.5, 30), [200, 1, 40], "beach", [0.85, 0.78, 0.55, 1]),
    ]}
    for i, (x, z) in enumerate([(-70, 0), (-10, 5), (55, 2), (80, -30), (-85, -35)]):
        beach["children"].append({"name": "Palm%d" % (i + 1), "position": [x, 0, z],
                                  "components": [{"type": "MeshRenderer", "mesh": "palm"}]})
    town = {"name": "Villagejungle", "children": [
        box_scenery("Ground", (0, -0.5, 80), [200, 1, 60], "ground", [0.35, 0.55, 0.3, 1]),
        box_scenery("Road", (0, -0.45, 60), [200, 1, 8], "road", [0.3, 0.3, 0.32, 1], solid=False),
    ]}
    for i, (x, z, sx, sz) in enumerate(HOUSES):
        h = [6, 8, 6, 10][i]
        # Tall houses are blocks of flats; the others have pitched roofs.
        mesh, model = ("building", (8, 12.3, 8)) if h >= 8 else ("house", (6.6, 5, 7.6))
        town["children"].append(fitted("House%d" % (i + 1), (x, h / 2, z), (sx, h, sz), mesh, model,
                                       [[0.8, 0.75, 0.7, 1], [0.75, 0.6, 0.5, 1], [0.85, 0.8, 0.65, 1],
                                        [0.6, 0.62, 0.7, 1]][i]))
    return {"name": "Environment", "children": [beach, town, horizon()]}


def blocked(x, z, margin=2.5):
    for (cx, cz, sx, sz) in OBSTACLES:
        if abs(x - cx) < sx / 2 + margin and abs(z - cz) < sz / 2 + margin:
            return True
    return abs(x) > 95 or z > 108 or z < SEA_EDGE_Z + 3


class Placer:
    """Hands out free ground spots on rings around a spawn point."""

    def __init__(self, sx, sz):
        self.sx, self.sz = sx, sz
        self.taken = [(sx, sz)]

    def spot(self, radius, angle_deg):
        for attempt in range(36):
            a = math.radians(angle_deg + attempt * 23)
            rr = radius + (attempt // 12) * 3
            x, z = self.sx + rr * math.sin(a), self.sz + rr * math.cos(a)
            if blocked(x, z):
                continue
            if any((x - tx) ** 2 + (z - tz) ** 2 < 9 for tx, tz in self.taken):
                continue
            self.taken.append((x, z))
            return r(x), r(z)
        raise SystemExit("no free spot near (%s, %s)" % (self.sx, self.sz))


def agent(name, tag, x, z, yaw, mesh, color, marker, npc, nav_speed):
    return {"name": name, "tag": tag, "position": [x, 0, z], "rotation": [0, yaw, 0], "components": [
        {"type": "MeshRenderer", "mesh": mesh, "color": color},
        {"type": "Animator"},
        # Trigger capsules: the catch zone and attack objects find them, and
        # they never block the animal or each other.
        {"type": "CapsuleCollider", "isTrigger": True, "center": [0, 0.9, 0], "radius": 0.45, "height": 1.8},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "speed": nav_speed, "radius": 0.4, "acceleration": 12},
        dict({"type": "NpcController"}, **npc),
        {"type": "MinimapMarker", "color": marker},
    ]}


def person(name, tag, x, z, yaw, counted, voice):
    o = agent(name, tag, x, z, yaw, "person", COLORS["people" if counted else "bystanders"],
              MARKERS["people" if counted else "bystanders"],
              {"faction": "person", "maxHealth": 100, "wanderRadius": 5, "wanderSpeed": 1.2,
               "noticeRadius": 8, "fleeSpeed": 3.5, "fleeDistance": 8, "bodyStaySeconds": 5}, 3.5)
    o["components"].append({"type": "ScaredRunningSound", "id": voice, "Male": "scream_male",
                            "Female": "scream_female"})
    return o


def enemy(name, tag, x, z, yaw, content):
    town = tag == "Enemy"
    # The usual tuning, unless the level table sets the level's own.
    sight = content.get("enemySightRadius", 22)
    cooldown = content.get("enemyAttackCooldown", 2.5)
    return agent(name, tag, x, z, yaw, "wolf", COLORS["enemy" if town else "wolf"], MARKERS["enemy"],
                 {"faction": "enemy", "maxHealth": 25, "wanderRadius": 4, "sightRadius": sight,
                  "chaseSpeed": 3.8, "attackReach": 2, "attackCooldown": cooldown, "bodyStaySeconds": 4}, 4)


def jetski(level, i, sx):
    cx = sx + (i - 1) * 14
    z0 = SEA_EDGE_Z - 6 - (i % 2) * 4
    pts = [(cx - 8, z0), (cx + 8, z0), (cx + 8, z0 - 10), (cx - 8, z0 - 10)]
    if i % 2:
        pts.reverse()
    route = {"name": "JetSkiRoute%d" % (i + 1),
             "children": [{"name": "P%d" % k, "position": [r(x), SKI_HEIGHT, r(z)]} for k, (x, z) in enumerate(pts)]}
    base = "Level%d/JetSkiRoute%d/" % (level, i + 1)
    ski = {"name": "JetSki%d" % (i + 1), "tag": "JetSki", "position": [r(pts[0][0]), SKI_HEIGHT, r(pts[0][1])],
           "components": [
               {"type": "MeshRenderer", "mesh": "jetski", "color": COLORS["jetski"]},
               {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1.2, 1, 2.6]},
               # Carried along its route; a wreck turns dynamic and then drops.
               {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 200},
               {"type": "Patrol", "points": [base + "P%d" % k for k in range(4)], "speed": 4},
               {"type": "MinimapMarker", "color": MARKERS["vehicle"]},
           ],
           "children": [{"name": "Rider", "position": [0, 0.6, -0.3], "components": [
               {"type": "MeshRenderer", "mesh": "person", "color": [0.3, 0.3, 0.35, 1]},
               {"type": "Animator"},
               {"type": "LeftRightAnimation", "left": i % 2 == 1},
           ]}]}
    return [route, ski]


def bike(level, i, sx, sz):
    if sz > TOWN_EDGE_Z:
        z = 58 + (i % 2) * 4
        pts = [(sx - 24 + i * 5, z), (sx + 24 - i * 5, z)]
    else:
        cz = sz - 8 - i * 5
        pts = [(sx - 12, cz), (sx + 12, cz), (sx + 12, cz - 4), (sx - 12, cz - 4)]
    route = {"name": "BikeRoute%d" % (i + 1),
             "children": [{"name": "P%d" % k, "position": [r(x), 0, r(z)]} for k, (x, z) in enumerate(pts)]}
    base = "Level%d/BikeRoute%d/" % (level, i + 1)
    x0, z0 = pts[(i + 1) % len(pts)]
    b = {"name": "Bike%d" % (i + 1), "tag": "Bike", "position": [r(x0), 0, r(z0)], "components": [
        {"type": "MeshRenderer", "mesh": "bike", "color": COLORS["bike"]},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.7, 0], "size": [0.8, 1.4, 2]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "NavMeshAgent", "speed": 3.5, "radius": 0.6, "acceleration": 6, "angularSpeed": 240},
        {"type": "PatrolBike", "points": [base + "P%d" % k for k in range(len(pts))]},
        {"type": "MinimapMarker", "color": MARKERS["vehicle"]},
    ], "children": [{"name": "Rider", "position": [0, 0.8, -0.2], "components": [
        {"type": "MeshRenderer", "mesh": "person", "color": [0.25, 0.25, 0.3, 1]}]}]}
    return [route, b]


def prop(kind, i, x, z):
    if kind == "crates":
        return {"name": "Crate%d" % (i + 1), "tag": "Moveables", "position": [x, 0.5, z], "components": [
            {"type": "MeshRenderer", "mesh": "crate", "color": [0.65, 0.45, 0.25, 1]},
            {"type": "BoxCollider"},
            {"type": "Rigidbody", "isKinematic": True, "mass": 5, "drag": 0.5}]}
    if kind == "fences":
        return {"name": "Fence%d" % (i + 1), "tag": "Fence", "position": [x, 0.6, z], "components": [
            {"type": "MeshRenderer", "mesh": "fence", "color": [0.85, 0.85, 0.8, 1]},
            {"type": "BoxCollider", "size": [3, 1.2, 0.2]},
            {"type": "Rigidbody", "isKinematic": True, "mass": 10, "drag": 0.5}]}
    return {"name": "Ball%d" % (i + 1), "tag": "Ball", "position": [x, 0.4, z], "components": [
        {"type": "MeshRenderer", "mesh": "ball", "color": [0.95, 0.3, 0.3, 1]},
        {"type": "SphereCollider", "radius": 0.4},
        {"type": "Rigidbody", "isKinematic": True, "mass": 0.5, "drag": 0.3}]}


def level_group(level):
    n = level["number"]
    sx, sz = level["spawn"]
    content = level["content"]
    town = sz > TOWN_EDGE_Z
    place = Placer(sx, sz)
    children = [{"name": "Spawn", "position": [sx, 0, sz], "rotation": [0, 0, 0]}]
    k = 0
    for i in range(content.get("people", 0)):
        x, z = place.spot(9 + (i % 3) * 4, 20 + i * 67)
        children.append(person("Person%d" % (i + 1), "Respawn", x, z, (i * 53) % 360, True, i % 2))
    for i in range(content.get("bystanders", 0)):
        x, z = place.spot(14 + (i % 2) * 3, 200 + i * 97)
        children.append(person("Bystander%d" % (i + 1), "Noscore", x, z, (i * 71) % 360, False, (i + 1) % 2))
    fighters = [("Wolf", content.get("wolves", 0)), ("Enemy", content.get("enemies", 0))]
    for tag, count in fighters:
        for i in range(count):
            x, z = place.spot(16 + (i % 3) * 5, 100 + i * 51)
            children.append(enemy("%s%d" % (tag, i + 1), tag, x, z, (i * 90 + 180) % 360, content))
    for i in range(content.get("jetskis", 0)):
        children += jetski(n, i, sx)
    for i in range(content.get("bikes", 0)):
        children += bike(n, i, sx, sz)
    for kind in ("crates", "fences", "balls"):
        for i in range(content.get(kind, 0)):
            # Props stand off to the side, so that the way to the prey stays open.
            x, z = place.spot(24, 270 + k * 15)
            k += 1
            children.append(prop(kind, i, x, z))
    return {"name": "Level%d" % n, "active": False, "children": children}


def play_area():
    # Unseen walls round the playable ground: past the sand's far edge out at
    # sea, the town's north edge and both ends of the beach.
    return {"name": "PlayArea", "components": [{"type": "PlayArea", "min": [-100, 0, -130], "max": [100, 0, 110]}]}


def scene():
    return {"objects": [environment()] + [level_group(level) for level in LEVELS] + [play_area()]}
