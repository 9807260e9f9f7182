#!/usr/bin/env python3
"""Writes the game's scenes and templates under content/.

The base is repetitive (sixteen training areas of ten paths and ten queue
points each, eight check-in gates, ...), so it is generated here and the
output is committed. Run from anywhere:

    python3 tools/generate_base.py            # rewrite content/
    python3 tools/generate_base.py --check    # exit 1 when content/ is stale

Sections: format helpers · shapes and colours · waypoints · training areas
and their looks · reception · airport · graduation · coordinator, command
centre, exits · investor · extra soldiers · patrols · ground and obstacles ·
templates · scenes · output.

World axes: +y up, +z north, +x east; metres and Euler degrees. The base
fills about 200 x 200 m around the origin.
"""

import argparse
import json
import math
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# --- format helpers ---------------------------------------------------------

TAP_LAYER = 13  # every tappable object


def r3(v):
    """Rounds a vector for the file: whole numbers stay whole."""
    out = []
    for x in v:
        x = round(float(x), 3)
        out.append(int(x) if x == int(x) else x)
    return out


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, kind=None, layer=None, tag=None,
        active=True):
    o = {"name": name}
    if kind:
        o["kind"] = kind
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if tag is not None:
        o["tag"] = tag
    if pos is not None and any(pos):
        o["position"] = r3(pos)
    if rot is not None and any(rot):
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def turn_y(v, degrees):
    """Rotates a local offset about +y, as an object turned by `degrees` would."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c]


def heading(a, b):
    """Yaw in degrees that turns +z (forward) from a towards b."""
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360.0


def yawed(points, first=None):
    """Points of a route whose vehicle takes the path's angles: each point
    faces along the stretch that leaves it, the last keeps the one before.
    Angles are interpolated without wrapping, so a route must never turn
    across north (0/360 degrees): a long-way sweep is refused here."""
    yaws = []
    for k, p in enumerate(points):
        flat = lambda a, b: abs(a[0] - b[0]) + abs(a[2] - b[2]) > 1e-6
        nxt = next((q for q in points[k + 1:] if flat(p, q)), None)
        yaws.append(heading(p, nxt) if nxt is not None else yaws[-1])
    if first is not None:
        yaws[0] = first
    for a, b in zip(yaws, yaws[1:]):
        if abs(a - b) > 180.0:
            raise ValueError(f"route turns across north: {a:.1f} to {b:.1f} degrees")
    return [(p, [0, y, 0]) for p, y in zip(points, yaws)]


# --- shapes and colours -----------------------------------------------------


def shape(primitive, size, color, center=None):
    c = {"type": "Shape", "primitive": primitive, "size": r3(size), "color": color}
    if center is not None and any(center):
        c["center"] = r3(center)
    return c


def box(size, color, center=None):
    return shape("box", size, color, center)


def cyl(size, color, center=None):
    return shape("cylinder", size, color, center)


def collider(size, center=None):
    c = {"type": "Collider", "size": r3(size)}
    if center is not None and any(center):
        c["center"] = r3(center)
    return c


def obstacle(size, center=None):
    c = {"type": "NavObstacle", "size": r3(size)}
    if center is not None and any(center):
        c["center"] = r3(center)
    return c


def shade(hex_color, factor):
    """Darker (factor < 1) or lighter (factor > 1) variant of "#rrggbb"."""
    rgb = [int(hex_color[i:i + 2], 16) for i in (1, 3, 5)]
    if factor <= 1:
        rgb = [round(c * factor) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * (factor - 1)) for c in rgb]
    return "#" + "".join(f"{min(255, max(0, c)):02x}" for c in rgb)


GRASS = "#5d7a3a"
SAND = "#c8b07a"
CONCRETE = "#9a9a96"
ASPHALT = "#3c3d40"
STEEL = "#6e7378"
WOOD = "#8a5a32"
CANVAS = "#7b7d5c"
WHITE = "#f2f2ee"
DARK = "#26282b"
GLASS = "#8fc3e0"
RED = "#c0392b"
SANDBAG = "#b59b6a"
OLIVE = "#4f5d2f"


# --- waypoints --------------------------------------------------------------


def waypoint(**fields):
    return {"type": "Waypoint", **fields}


def point(name, pos, rot=None, **fields):
    return obj(name, pos, rot, comps=[waypoint(**fields)])


def path_component(kind="PathCoordinator", **fields):
    return {"type": kind, "wayPointsHolder": "./WaypointsHolder", **fields}


def chain(name, points, kind="PathCoordinator", extra_children=(), pos=None, **path_fields):
    """A path: its points under "WaypointsHolder", in order. `points` holds
    (position, fields) pairs in the path object's space; `kind` is the path
    component ("TransportCoordinator" for a vehicle's route)."""
    holder = obj("WaypointsHolder", children=[
        point(f"Waypoint {k}", p, f.pop("rot", None), **f) for k, (p, f) in enumerate(points)])
    return obj(name, pos, comps=[path_component(kind, **path_fields)], children=[holder, *extra_children])


# --- training areas ---------------------------------------------------------

AREAS = ["Oil Station", "Fuel Pump", "Suburban Area", "Villa Palmera", "Town Hall", "Block 1A",
         "Central Mosque", "Villa Agata", "Block 1B", "Block 3C", "Block 2C", "Block 1C", "Block 3D",
         "Villa Rockledge", "Block 2D", "Block 1D"]
AREA_COLORS = ["#e0782b", "#d13b3b", "#8cc152", "#2bb3a3", "#e8c547", "#3b7dd8", "#35c0d8", "#9b59d0",
               "#5b5fc7", "#d8578f", "#a0784a", "#6faf8f", "#c9a0dc", "#b5651d", "#f29e9e", "#4a6b8a"]
WHEELED_AREA = 3     # "Villa Palmera": soldiers ride jeeps
HELICOPTER_AREA = 7  # "Villa Agata": soldiers ride helicopters
PLOT = 22.0          # a plot is PLOT x PLOT metres; the grid cell is 26 m
QUEUE_POINTS = 10
PATHS = 10


def area_position(i):
    row, col = divmod(i, 4)
    return [-5.0 + 26.0 * col, 0.0, 75.0 - 26.0 * row]


# Each drill: its animation state and the prop that marks its station.
DRILLS = ["_CrawlUnderNet", "_ShootRifle", "_PushUps", "_Squats", "_JumpingJacks", "_ClimbRope",
          "_PunchBag", "_ThrowGrenade", "_SprintHurdles", "_Kneel"]


def drill_prop(drill, accent):
    if drill == "_CrawlUnderNet":
        return [box([0.1, 0.6, 0.1], WOOD, [x, 0.3, z]) for x in (-0.8, 0.8) for z in (-1.2, 1.2)] + [
            box([1.7, 0.04, 2.6], shade(OLIVE, 1.2), [0, 0.6, 0])]
    if drill == "_ShootRifle":
        return [box([0.1, 1.2, 0.1], WOOD, [0, 0.6, 1.6]), box([1.0, 1.0, 0.08], WHITE, [0, 1.5, 1.6]),
                cyl([0.5, 0.09, 0.5], accent, [0, 1.5, 1.55])]
    if drill == "_PushUps":
        return [box([1.0, 0.05, 2.0], accent, [0, 0.025, 0])]
    if drill == "_Squats":
        return [box([1.2, 0.05, 1.2], shade(accent, 0.7), [0, 0.025, 0]),
                box([1.4, 0.06, 0.06], STEEL, [0, 0.9, 0.8])]
    if drill == "_JumpingJacks":
        return [box([1.6, 0.03, 1.6], WHITE, [0, 0.015, 0]), box([1.3, 0.04, 1.3], accent, [0, 0.02, 0])]
    if drill == "_ClimbRope":
        return [box([0.15, 3.2, 0.15], WOOD, [-0.8, 1.6, 0]), box([0.15, 3.2, 0.15], WOOD, [0.8, 1.6, 0]),
                box([1.8, 0.15, 0.15], WOOD, [0, 3.2, 0]), cyl([0.05, 2.8, 0.05], SAND, [0, 1.8, 0])]
    if drill == "_PunchBag":
        return [box([0.12, 2.4, 0.12], STEEL, [-0.6, 1.2, 0.5]), box([0.8, 0.1, 0.1], STEEL, [-0.25, 2.4, 0.5]),
                shape("capsule", [0.45, 1.1, 0.45], accent, [0, 1.45, 0.5])]
    if drill == "_ThrowGrenade":
        ring = [cyl([0.5, 0.3, 0.5], SANDBAG, [1.0 * math.cos(a), 0.15, 2.0 + 1.0 * math.sin(a)])
                for a in (k * math.pi / 3 for k in range(6))]
        return ring + [cyl([0.6, 0.04, 0.6], accent, [0, 0.02, 2.0])]
    if drill == "_SprintHurdles":
        return [box([1.2, 0.08, 0.08], accent, [0, 0.6, z]) for z in (-1.0, 0.2, 1.4)] + [
            box([0.06, 0.6, 0.06], WHITE, [x, 0.3, z]) for x in (-0.6, 0.6) for z in (-1.0, 0.2, 1.4)]
    return [box([1.6, 0.6, 0.5], SANDBAG, [0, 0.3, 1.4]), box([1.6, 0.08, 0.5], accent, [0, 0.64, 1.4])]


def area_drills(i):
    return [DRILLS[(3 * i + j) % len(DRILLS)] for j in range(PATHS)]


def path_lane(j):
    row, lane = divmod(j, 5)
    return -8.0 + 4.0 * lane, -7.0 + 7.0 * row


def training_path(j, drill):
    """Walk to the station, hold the drill for most of the time, step off."""
    x, z0 = path_lane(j)
    return chain(f"Path {j}", [
        ([x, 0, z0], {"animationState": "_Jog"}),
        ([x, 0, z0 + 1.2], {"animationState": drill, "pathPercentage": 0.1}),
        ([x, 0, z0 + 4.2], {"animationState": "_Jog", "pathPercentage": 0.8}),
        ([x + 1.2, 0, z0 + 5.2], {}),
    ])


def queue(points, name="Queue"):
    holder = obj("WaypointsHolder", children=[
        obj(f"Point {k}", p, rot, comps=[{"type": "QueuePoint"}]) for k, (p, rot) in enumerate(points)])
    return obj(name, comps=[{"type": "QueueCoordinator", "queuePointsHolder": "./WaypointsHolder"}], children=[holder])


def area_queue():
    return queue([([-9.0 + 1.8 * k, 0, -9.8], [0, 0, 0]) for k in range(QUEUE_POINTS)])


def particles(loop=True, play_on_awake=True, duration=5.0):
    c = {"type": "ParticleSystem"}
    if not loop:
        c["loop"] = False
    if not play_on_awake:
        c["playOnAwake"] = False
    if duration != 5.0:
        c["duration"] = duration
    return c


def confetti(points):
    return obj("Confetties", children=[obj(f"Confetti {k}", p, comps=[particles(loop=False, play_on_awake=False, duration=2.5)])
                                       for k, p in enumerate(points)])


def jeep_look(color, name="Jeep", pos=None, rot=None, extra=()):
    """Its wheels turn about their axles (their own x) while a route says so."""
    wheels = [obj(f"Wheel {k}", [x, 0.4, z], [0, 0, 90], comps=[cyl([0.8, 0.3, 0.8], DARK)])
              for k, (x, z) in enumerate([(-0.85, 1.1), (0.85, 1.1), (-0.85, -1.1), (0.85, -1.1)])]
    return obj(name, pos, rot, comps=[
        box([1.7, 0.6, 3.6], color, [0, 0.75, 0]), box([1.6, 0.5, 0.9], shade(color, 0.8), [0, 1.3, 1.0]),
        box([1.5, 0.35, 0.05], GLASS, [0, 1.7, 0.6]), box([1.7, 0.5, 0.1], shade(color, 0.6), [0, 1.2, -1.75]),
        {"type": "Vehicle", "wheelsForward": "./Wheels Forward", "wheelsBackward": "./Wheels Backward"},
    ], children=[obj("Wheels Forward", children=wheels[:2]), obj("Wheels Backward", children=wheels[2:]),
                 *extra])


def helicopter_look(color, name="Helicopter", pos=None, rot=None, extra=()):
    return obj(name, pos, rot, comps=[
        shape("capsule", [2.2, 2.2, 5.0], color, [0, 1.6, 0]), box([1.6, 0.8, 0.1], GLASS, [0, 2.0, 2.3]),
        box([0.1, 0.1, 3.0], DARK, [-0.9, 0.1, 0]), box([0.1, 0.1, 3.0], DARK, [0.9, 0.1, 0]),
        {"type": "Helicopter", "topBlades": "./TopBlades", "backBlades": "./BackBlades"},
    ], children=[
        obj("Tail", [0, 0, 0], [90, 0, 0], comps=[cyl([0.5, 4.5, 0.5], color, [0, -4.5, -1.9])]),
        obj("TopBlades", [0, 2.95, 0], comps=[box([8.0, 0.06, 0.3], DARK), box([0.3, 0.06, 8.0], DARK),
                                              cyl([0.4, 0.3, 0.4], STEEL, [0, -0.15, 0])]),
        obj("BackBlades", [0.35, 2.1, -6.6], comps=[box([0.06, 1.6, 0.2], DARK), box([0.06, 0.2, 1.6], DARK)]),
        *extra,
    ])


# A ride's clock, shared by the route and every seat path: the first 5% the
# vehicle stands while its passengers climb in, the last 10% it stands again
# while they climb out onto the ground, where their walk goes on.
BOARDING, ALIGHTING = 0.05, 0.1


def seat_path(name, board, seat, ride_state):
    """Climb in at the boarding spot, sit for the ride, climb out there
    again: every point rides with the vehicle."""
    return chain(name, [
        (board, {"animationState": "_ClimbIn"}),
        (seat, {"animationState": ride_state, "pathPercentage": BOARDING}),
        (add(seat, [0, 0, 0.1]), {"animationState": "_ClimbIn"}),
        (board, {"pathPercentage": ALIGHTING}),
    ])


def ride_route(start, moving, stop, stand=None, arrive=None):
    """A ride's route: standing at `start` while the passengers climb in,
    the `moving` (position, fields) pairs, arriving at `stop` with the
    fields `arrive`, standing there while they climb out. A point's
    ParticlesIndex is for the stretch that leaves it, the other fields for
    the stretch that reaches it; `stand` holds those of the standing spells."""
    stand = dict(stand or {})
    first = {k: v for k, v in stand.items() if k == "rot"}
    return [(start, first), (start, dict(stand, pathPercentage=BOARDING, ParticlesIndex=0)), *moving,
            (stop, dict(arrive or {})), (stop, dict(stand, pathPercentage=ALIGHTING))]


def vehicle_transport(name, route, vehicle_pos, vehicle_yaw, look, seats, ride_state):
    """A ride: route waypoints, seat paths (second child, as the ride expects)
    and the vehicle. Seats are authored where they are at the start."""
    seat_paths = []
    for k, (board, seat) in enumerate(seats):
        seat_paths.append(seat_path(f"Seat {k}", add(vehicle_pos, turn_y(board, vehicle_yaw)),
                                    add(vehicle_pos, turn_y(seat, vehicle_yaw)), ride_state))
    holder = obj("WaypointsHolder", children=[
        point(f"Waypoint {k}", p, f.pop("rot", None), **f) for k, (p, f) in enumerate(route)])
    effects = [f"./{look['name']}/{c['name']}" for c in look["children"] if c["name"] in EFFECTS]
    route_component = path_component("TransportCoordinator", availableObject=f"./{look['name']}", particleEffects=effects)
    return obj(name, comps=[route_component], children=[holder, obj("Seats", children=seat_paths), look])


# A vehicle's particle effects, by object name: index 0 of its route's ParticlesIndex.
EFFECTS = ("Dust", "Rotor Wash")


def wheeled_transports(color):
    """Three jeeps of four seats lapping the plot: capacity ten fits with room.
    A jeep looks where it drives; standing, it keeps its heading."""
    oval = [[8.5 * math.cos(a), 0, 0.5 + 5.5 * math.sin(a)] for a in (k * math.pi / 4 for k in range(8))]
    seats = [([-1.3, 0, 0.4], [-0.45, 0.9, 0.4]), ([1.3, 0, 0.4], [0.45, 0.9, 0.4]),
             ([-1.3, 0, -0.8], [-0.45, 0.9, -0.8]), ([1.3, 0, -0.8], [0.45, 0.9, -0.8])]
    drive = {"activeAction": True, "actionSpeed": 12.0}
    jeeps = []
    for n, start in enumerate([0, 3, 5]):
        loop = oval[start:] + oval[:start]
        route = ride_route(loop[0], [(p, dict(drive, ParticlesIndex=0)) for p in loop[1:]], loop[0], arrive=drive)
        yaw = heading(loop[0], loop[1])
        dust = obj("Dust", [0, 0.3, -2.0], comps=[particles()], active=False)
        jeeps.append(vehicle_transport(f"Jeep {n}", route, loop[0], yaw,
                                       jeep_look(shade(color, 0.8), "Jeep", loop[0], [0, yaw, 0], [dust]), seats,
                                       "_RidingJeep"))
    return jeeps


def helicopter_transports(color):
    """Two helicopters of five seats. Each stands on its pad facing west,
    turns east as it lifts off, flies out over the east, swings round
    through south and comes back to land facing west again: it flies level
    on the route's own angles, which never turn across north."""
    helis = []
    for n, x in enumerate([-5.0, 5.0]):
        pad = [x, 0, -1.0]
        up = 20.0 + 8.0 * n  # one above the other where their rounds cross
        level = {"faceWaypointForward": True, "isBezierRotation": True}
        fly = lambda yaw, **more: dict(level, activeAction=True, actionSpeed=25.0, rot=[0, yaw, 0], **more)
        route = ride_route(pad, [
            ([x, 7, -1.0], fly(90)),
            ([x + 25, up, 5.0], fly(90)),
            ([x + 45, up + 4, -7.0], fly(180)),
            ([x + 25, up, -19.0], fly(270)),
            ([x, 7, -1.0], fly(270, ParticlesIndex=0)),
        ], pad, stand=dict(level, rot=[0, 270, 0]), arrive=fly(270))
        # The blades turn up while the passengers climb in.
        route[1][1].update(activeAction=True, actionSpeed=25.0)
        seats = [([-2.0, 0, 1.0 - 0.8 * k], [-0.5 + 0.5 * (k % 3), 1.3, 1.0 - 0.8 * k]) for k in range(5)]
        rotor_wash = obj("Rotor Wash", [0, 0.2, 0], comps=[particles()], active=False)
        helis.append(vehicle_transport(f"Helicopter {n}", route, pad, 270.0,
                                       helicopter_look(shade(color, 0.85), "Helicopter", pad, [0, 270, 0], [rotor_wash]),
                                       seats, "_SittingInHelicopter"))
    return helis


def training_area(i):
    name = AREAS[i]
    children = []
    if i == WHEELED_AREA:
        children.append(obj("TransportPaths", children=wheeled_transports(AREA_COLORS[i])))
    elif i == HELICOPTER_AREA:
        children.append(obj("TransportPaths", children=helicopter_transports(AREA_COLORS[i])))
    else:
        children.append(obj("Paths", children=[training_path(j, d) for j, d in enumerate(area_drills(i))]))
    children += [
        area_queue(),
        # In front of the fence's gate, outside the plot: soldiers walk in from the alley or the road.
        point("EntryPoint", [PLOT / 2 - GATE_WIDTH / 2, 0, -PLOT / 2 - 1.5], [0, 0, 0]),
        confetti([[-9, 3, 9], [9, 3, 9], [0, 4, 0]]),
    ]
    area = {"type": "Scenario", "dataIndex": i, "entryPoint": "./EntryPoint"}
    if i in (WHEELED_AREA, HELICOPTER_AREA):
        area["transportScenario"] = True
    return obj(name, area_position(i), layer=TAP_LAYER, comps=[area, collider([PLOT, 4, PLOT], [0, 2, 0])],
               children=children)


FENCE_HEIGHT = 0.9
GATE_WIDTH = 3.0  # the gap at the front right of the fence, where soldiers come in and leave


def fence_sides(thickness):
    """(size, centre) of the fence's four sides round a plot, in the plot's axes."""
    h, half = FENCE_HEIGHT, PLOT / 2
    return [([PLOT, h, thickness], [0, h / 2, half]), ([thickness, h, PLOT], [-half, h / 2, 0]),
            ([thickness, h, PLOT], [half, h / 2, 0]), ([PLOT - GATE_WIDTH, h, thickness], [-GATE_WIDTH / 2, h / 2, -half])]


def fence(color):
    """Low fence round the plot, open at the front right where soldiers come in."""
    return [box(size, color, centre) for size, centre in fence_sides(0.12)]


def theme_building(i):
    """The centrepiece at the back of an open plot: each area its own."""
    name, c = AREAS[i], AREA_COLORS[i]
    back = 9.0
    if name == "Oil Station":
        return [obj("Tanks", comps=[cyl([3.0, 3.5, 3.0], WHITE, [x, 1.75, back]) for x in (-3.5, 0.0, 3.5)] + [
            cyl([3.1, 0.3, 3.1], c, [x, 3.5, back]) for x in (-3.5, 0.0, 3.5)]),
            obj("Derrick", comps=[shape("cone", [2.0, 6.0, 2.0], STEEL, [8.0, 3.0, 8.0])])]
    if name == "Fuel Pump":
        return [obj("Canopy", comps=[box([9.0, 0.4, 3.5], c, [0, 3.6, back])] + [
            box([0.3, 3.4, 0.3], WHITE, [x, 1.7, back]) for x in (-4.0, 4.0)] + [
            box([0.8, 1.6, 0.6], RED, [x, 0.8, back]) for x in (-1.8, 0.0, 1.8)])]
    if name == "Suburban Area":
        return [obj(f"House {k}", [x, 0, back], comps=[
            box([3.0, 2.4, 2.8], shade(c, 1.3 - 0.15 * k), [0, 1.2, 0]),
            box([3.3, 0.9, 3.1], shade(c, 0.55), [0, 2.85, 0])]) for k, x in enumerate((-3.5, 0.0, 3.5))]
    if name.startswith("Villa"):
        extras = []
        if name == "Villa Palmera":
            extras = [obj(f"Palm {k}", [x, 0, 8.5], comps=[cyl([0.35, 4.0, 0.35], WOOD, [0, 2.0, 0]),
                                                          shape("sphere", [2.4, 1.2, 2.4], GRASS, [0, 4.2, 0])])
                      for k, x in enumerate((-8.5, 8.5))]
        elif name == "Villa Agata":
            extras = [obj(f"Pad {k}", [x, 0, -1.0], comps=[cyl([7.0, 0.05, 7.0], CONCRETE, [0, 0.02, 0]),
                                                          box([0.5, 0.06, 3.0], WHITE, [0, 0.04, 0])])
                      for k, x in enumerate((-5.0, 5.0))]
        elif name == "Villa Rockledge":
            extras = [obj("Rocks", comps=[shape("sphere", [s, s * 0.7, s], STEEL, [x, s * 0.3, z])
                                          for x, z, s in ((-8, 8.5, 2.6), (-6.5, 9.5, 1.8), (8, 9, 2.2))])]
        return [obj("Villa", [0, 0, back], comps=[
            box([8.0, 3.0, 3.0], WHITE, [0, 1.5, 0]), box([8.4, 0.3, 3.4], c, [0, 3.15, 0]),
            box([3.0, 1.6, 2.6], shade(WHITE, 0.9), [2.0, 4.1, 0]), box([1.2, 2.0, 0.1], shade(c, 0.6), [-1.0, 1.0, -1.55])]),
            *extras]
    if name == "Town Hall":
        return [obj("Hall", [0, 0, back], comps=[
            box([9.0, 3.2, 3.0], SAND, [0, 1.6, 0]), shape("sphere", [3.0, 3.0, 3.0], c, [0, 3.6, 0]),
            box([9.4, 0.3, 3.4], shade(SAND, 0.8), [0, 3.35, 0])] + [
            cyl([0.4, 3.2, 0.4], WHITE, [x, 1.6, -1.8]) for x in (-3.5, -1.2, 1.2, 3.5)])]
    if name == "Central Mosque":
        return [obj("Mosque", [0, 0, back], comps=[
            box([7.0, 3.0, 3.0], WHITE, [0, 1.5, 0]), shape("sphere", [4.0, 4.0, 3.0], c, [0, 3.2, 0])] + [
            cyl([0.8, 7.0, 0.8], WHITE, [x, 3.5, 0]) for x in (-4.2, 4.2)] + [
            shape("cone", [0.9, 1.6, 0.9], c, [x, 7.8, 0]) for x in (-4.2, 4.2)])]
    # "Block 2C": two towers, C storeys high; letters A..D grow taller.
    towers, height = int(name[6]), {"A": 5.0, "B": 7.0, "C": 9.0, "D": 11.0}[name[7]]
    width = 9.0 / towers
    blocks = []
    for k in range(towers):
        x = -4.5 + width * (k + 0.5)
        h = height - 1.0 * k
        comps = [box([width - 0.6, h, 2.8], c, [0, h / 2, 0]), box([width - 0.4, 0.3, 3.0], shade(c, 0.6), [0, h + 0.15, 0])]
        comps += [box([width - 1.0, 0.35, 0.05], GLASS, [0, f, -1.43]) for f in [1.2 + 1.5 * s for s in range(int(h / 1.5) - 1)]]
        blocks.append(obj(f"Tower {k}", [x, 0, back], comps=comps))
    return blocks


# The open lot's sand lies 3 cm above its border, and the drill stations
# stand on the sand: every flat layer keeps a clear gap to the one below.
SAND_TOP = 0.09


def open_look(i):
    name, c = AREAS[i], AREA_COLORS[i]
    if i in (WHEELED_AREA, HELICOPTER_AREA):
        props = obj("Props")
    else:
        groups = []
        for j, drill in enumerate(area_drills(i)):
            x, z0 = path_lane(j)
            groups.append(obj(f"Props {j}", children=[obj(drill.strip("_"), [x, SAND_TOP, z0 + 2.7], comps=drill_prop(drill, c))]))
        props = obj("Props", children=groups)
    ground = obj("Ground", comps=[box([PLOT, 0.06, PLOT], shade(c, 0.45), [0, 0.03, 0]),
                                  box([PLOT - 2, SAND_TOP, PLOT - 2], shade(SAND, 0.95), [0, SAND_TOP / 2, 0])] + fence(shade(c, 0.8)))
    flag = obj("Flag", [10.2, 0, 10.2], comps=[cyl([0.12, 6.0, 0.12], STEEL, [0, 3.0, 0]),
                                               box([1.6, 1.0, 0.05], c, [0.85, 5.4, 0])])
    # Every area starts closed; the coordinator opens the unlocked ones.
    return obj(f"{name} Open", area_position(i), children=[props, ground, *theme_building(i), flag], active=False)


def closed_look(i):
    name, c = AREAS[i], AREA_COLORS[i]
    return obj(f"{name} Locked", area_position(i), children=[
        obj("Ground", comps=[box([PLOT, 0.05, PLOT], shade(CONCRETE, 0.7), [0, 0.025, 0])] + fence(STEEL)),
        obj("Covered Site", comps=[box([10.0, 3.0, 3.0], CANVAS, [0, 1.5, 9.0]), box([10.2, 0.4, 3.2], c, [0, 2.2, 9.0]),
                                   box([2.0, 1.2, 2.0], shade(CANVAS, 0.8), [-6, 0.6, 0]),
                                   box([1.6, 1.0, 1.6], shade(CANVAS, 0.9), [5, 0.5, 3])]),
        obj("Barrier", comps=[box([0.2, 1.0, 0.2], RED, [8.4, 0.5, -11]), box([3.2, 0.15, 0.15], WHITE, [10.0, 1.0, -11])]),
        obj("Padlock", [0, 0, -4], children=[
            obj("Body", comps=[box([2.4, 2.0, 0.8], c, [0, 1.5, 0]), box([0.4, 0.8, 0.85], DARK, [0, 1.4, 0])]),
            obj("Shackle", [0, 3.0, 0], comps=[cyl([1.6, 0.4, 1.6], STEEL), cyl([1.0, 0.42, 1.0], shade(CONCRETE, 0.7))])]),
    ])


# --- reception "Base Camp" --------------------------------------------------

RECEPTION = [-50.0, 0.0, 40.0]
GATES = 8
GATE_QUEUE_POINTS = 10


def gate_z(q):
    return (q - (GATES - 1) / 2) * 3.2


def gate(q):
    z = gate_z(q)
    desk_path = chain("Desk Path", [
        ([-3.0, 0, z], {"animationState": "_WalkingWithoutRifle"}),
        ([-1.0, 0, z], {"animationState": "_SaluteAtDesk", "pathPercentage": 0.15}),
        ([-0.6, 0, z], {"animationState": "_WalkingWithoutRifle", "pathPercentage": 0.7}),
        ([3.0, 0, z], {}),
    ], availableObject="../Desk")
    line = queue([([-3.0 - 1.0 * k, 0, z], [0, 90, 0]) for k in range(GATE_QUEUE_POINTS)])
    desk = obj("Desk", [0, 0, z], comps=[box([1.0, 1.1, 2.0], WOOD, [0, 0.55, 0]), box([0.9, 0.05, 1.8], WHITE, [0, 1.12, 0]),
                                         box([0.5, 0.35, 0.05], DARK, [0.2, 1.3, 0.4])])
    # Arrivals walk to the end of the line; the desk path must stay the first child.
    return obj(f"Gate {q}", layer=TAP_LAYER,
               comps=[{"type": "ScenarioQueue", "shouldGoToQueueEnd": True}, collider([2.0, 2.0, 2.6], [0, 1.0, z])],
               children=[desk_path, line, desk])


def reception():
    entry = obj("EntryPoints", children=[point(f"Entry {k}", [-16.0, 0, z], [0, 90, 0]) for k, z in enumerate((-8.0, 0.0, 8.0))])
    awnings = [box([3.4, 0.25, 3.0], "#b03a2e" if q % 2 == 0 else WHITE, [-0.5, 3.2, gate_z(q)]) for q in range(GATES)]
    posts = [box([0.25, 3.2, 0.25], STEEL, [x, 1.6, z]) for x in (-2.1, 1.1) for z in (gate_z(0) - 1.5, gate_z(GATES - 1) + 1.5)]
    lanes = [box([11.0, 0.06, 0.12], WHITE, [-8.0, 0.03, (gate_z(q) + gate_z(q + 1)) / 2]) for q in range(GATES - 1)]
    building = obj("Building", comps=[box([22.0, 0.04, 29.0], CONCRETE, [-6.0, 0.02, 0])] + lanes + awnings + posts + [
        box([0.3, 1.6, 10.0], "#b03a2e", [-0.5, 4.2, 0]), box([0.32, 1.2, 9.0], WHITE, [-0.5, 4.2, 0])])
    office = obj("Office", [0, 0, 18.0], comps=[box([10.0, 4.0, 6.0], SAND, [0, 2.0, 0]), box([10.4, 0.3, 6.4], "#b03a2e", [0, 4.15, 0])])
    return obj("Base Camp", RECEPTION, layer=TAP_LAYER,
               comps=[{"type": "QueuesBundle", "dataIndex": 0, "scenariosHolder": "./Gates"},
                      collider([3.4, 1.0, 26.0], [-0.5, 3.4, 0]), collider([10.0, 4.3, 6.0], [0, 2.15, 18.0])],
               children=[obj("Gates", children=[gate(q) for q in range(GATES)]), entry, building, office])


# --- airport "Airport Tower" ------------------------------------------------

TOWER = [-72.0, 0.0, 80.0]
RUNWAY_X = -88.0
STAND = [RUNWAY_X, 0.0, 55.0]


def airport():
    local = lambda p: [p[0] - TOWER[0], p[1] - TOWER[1], p[2] - TOWER[2]]
    approach = [[RUNWAY_X, 45, -130], [RUNWAY_X, 20, -50], [RUNWAY_X, 0.5, 5], [RUNWAY_X, 0, 35], STAND]
    departure = [STAND, [RUNWAY_X, 0, 75], [RUNWAY_X, 4, 98], [RUNWAY_X, 30, 150], [RUNWAY_X, 60, 220]]
    in_path = chain("InPath", [(local(p), {"faceWaypointForward": True, "faceWaypointSpeed": 2.0} if k >= 3 else {})
                               for k, p in enumerate(approach)])
    out_path = chain("OutPath", [(local(p), {}) for p in departure])
    markers = obj("EntryPoints", children=[obj(f"Drop-off {k}", local([RUNWAY_X + 6.0, 0, STAND[2] - 3.0 + 2.0 * k]),
                                               comps=[cyl([0.8, 0.05, 0.8], "#f1c40f", [0, 0.03, 0])])
                                           for k in range(4)])
    tower = obj("Tower", comps=[cyl([3.0, 12.0, 3.0], WHITE, [0, 6.0, 0]), cyl([4.5, 2.2, 4.5], GLASS, [0, 13.1, 0]),
                                cyl([5.0, 0.4, 5.0], RED, [0, 14.4, 0]), shape("cone", [0.6, 2.0, 0.6], STEEL, [0, 15.6, 0])])
    runway = obj("Runway", local([RUNWAY_X, 0, 40.0]), comps=[box([14.0, 0.05, 130.0], ASPHALT, [0, 0.025, 0])] + [
        box([0.5, 0.06, 5.0], WHITE, [0, 0.03, z]) for z in range(-60, 61, 12)])
    progress = widget("Progress", size=(400, 50), comps=[{"type": "Canvas", "renderMode": "world"},
                                                         {"type": "Image", "color": "#1b1e26cc"}],
                      scale=[0.01, 0.01, 0.01], children=[
                          widget("Fill", size=(0, 0), anchors=STRETCH, comps=[{"type": "Image", "color": "#2ecc71"}])])
    progress["position"] = [0, 17.5, 0]
    arrivals = {"type": "Spawner", "dataIndex": 0, "bus": {"template": "Airplane"}, "progressObj": "./Progress",
                "progressImage": "./Progress/Fill"}
    return obj("Airport Tower", TOWER, layer=TAP_LAYER, comps=[arrivals, collider([5.0, 15.0, 5.0], [0, 7.5, 0])],
               children=[tower, runway, obj("Paths", children=[in_path, out_path]), markers, progress])


# --- graduation stage -------------------------------------------------------

STAGE = [20.0, 0.0, -55.0]
SPACES = 10


def graduation():
    spaces = []
    for k in range(SPACES):
        row, col = divmod(k, 5)
        spaces.append(obj(f"Space {k}", [-6.0 + 3.0 * col, 0, -1.0 - 2.5 * row], [0, 180, 0],
                          comps=[waypoint(animationState="_CheerGraduation")],
                          children=[obj("Marker", comps=[cyl([1.0, 0.04, 1.0], "#f1c40f", [0, 0.08, 0])])]))
    look = obj("Stage", comps=[box([20.0, 0.1, 9.0], "#7f1d1d", [0, 0.05, -2.0]), box([20.0, 5.0, 0.4], "#1f3a5f", [0, 2.5, 2.8]),
                               box([8.0, 1.4, 0.1], "#f1c40f", [0, 4.0, 2.55])] + [
        cyl([0.2, 7.0, 0.2], STEEL, [x, 3.5, 2.6]) for x in (-9.5, 9.5)] + [
        box([1.4, 0.9, 0.05], c, [x + 0.75, 6.4, 2.6]) for x, c in ((-9.5, "#2ecc71"), (9.5, "#e74c3c"))])
    pool = {"type": "VisitorsPool", "spacesHolder": "./Spaces", "entryPoint": "./EntryPoint"}
    return obj("Graduation", STAGE, layer=TAP_LAYER, comps=[pool, collider([20.0, 5.0, 9.0], [0, 2.5, -2.0])],
               children=[obj("Spaces", children=spaces), point("EntryPoint", [0, 0, -9.0]),
                         confetti([[-8, 4, 0], [8, 4, 0], [0, 6, 1]]), look])


# --- coordinator, command centre, exits ---------------------------------------

EXIT = [20.0, 0.0, -97.0]
TURNED_AWAY_EXIT = [-97.0, 0.0, 10.0]


def gatehouse(name, pos, yaw):
    return obj(name, pos, [0, yaw, 0], comps=[
        box([1.2, 3.5, 1.2], CONCRETE, [-4.0, 1.75, 0]), box([1.2, 3.5, 1.2], CONCRETE, [4.0, 1.75, 0]),
        box([9.2, 0.8, 1.2], OLIVE, [0, 3.9, 0]), box([3.5, 0.15, 0.15], RED, [-1.6, 1.0, 0])])


def coordinator():
    dispatcher = {"type": "Coordinator", "ScenariosRoot": "Scenarios", "reception": "Base Camp", "graduation": "Graduation"}
    return obj("Coordinator", comps=[dispatcher], children=[
        point("ExitPoint", EXIT), point("EntryExitPoint", TURNED_AWAY_EXIT)])


COMMAND_CENTER = [-40.0, 0.0, -30.0]


def command_center():
    """The satellite's mount turns, so its tilted dish sweeps the sky."""
    return obj("Command Center", COMMAND_CENTER, layer=TAP_LAYER,
               comps=[{"type": "Director"}, collider([14.0, 7.0, 10.0], [0, 3.5, 0])], children=[
        obj("Building", comps=[box([14.0, 5.0, 10.0], OLIVE, [0, 2.5, 0]), box([14.4, 0.4, 10.4], shade(OLIVE, 0.6), [0, 5.2, 0]),
                               box([4.0, 2.4, 0.1], GLASS, [-3.0, 2.5, -5.05]), box([2.0, 2.6, 0.1], DARK, [3.0, 1.3, -5.05]),
                               box([6.0, 0.8, 0.1], WHITE, [0, 4.3, -5.05])]),
        obj("Antenna", [5.0, 5.4, 3.0], comps=[cyl([0.2, 6.0, 0.2], STEEL, [0, 3.0, 0]), shape("sphere", [0.4, 0.4, 0.4], RED, [0, 6.1, 0])]),
        obj("Satellite", [-4.0, 5.4, 2.0], children=[
            obj("Dish", [0, 1.2, 0], [-35, 0, 0], comps=[cyl([2.6, 0.25, 2.6], WHITE), cyl([0.2, 1.2, 0.2], STEEL, [0, 0.6, 0])])],
            comps=[cyl([0.3, 1.2, 0.3], STEEL, [0, 0.6, 0]), {"type": "SatelliteRotate"}]),
        available_arrow(),
    ])


def available_arrow():
    """Points down at the building while the money covers an unopened area;
    a flat arrow, so its spin about the vertical shows."""
    gold = "#f1c40f"
    return obj("AvailableArrow", [0, 11.0, 0], active=False, children=[
        obj("Shaft", comps=[box([1.0, 2.4, 0.5], gold, [0, 1.6, 0])]),
        obj("Head", [0, 0.4, 0], [0, 0, 45], comps=[box([1.7, 1.7, 0.5], gold)])])


# --- investor ----------------------------------------------------------------

INVESTOR = [86.0, 0.0, -60.0]


def investor():
    """The car comes down the east road, parks, and drives on south: its
    heading stays between south-east and south-west, so the path's angles
    never turn across north."""
    local = lambda p: [p[0] - INVESTOR[0], p[1] - INVESTOR[1], p[2] - INVESTOR[2]]
    parking = [86.0, 0, -60.0]
    arrive = yawed([[96.0, 0, 140.0], [96.0, 0, 0.0], [90.0, 0, -45.0], parking])
    leave = yawed([parking, [88.0, 0, -80.0], [100.0, 0, -110.0], [120.0, 0, -150.0]], first=arrive[-1][1][1])
    path = lambda name, pts: chain(name, [(local(p), {"rot": rot}) for p, rot in pts], kind="TransportCoordinator")
    pad = obj("Parking", comps=[box([8.0, 0.05, 10.0], ASPHALT, [0, 0.03, 0]), box([7.0, 0.06, 0.3], "#f1c40f", [0, 0.04, 4.6]),
                                box([7.0, 0.06, 0.3], "#f1c40f", [0, 0.04, -4.6])])
    return obj("Investor", INVESTOR, comps=[{"type": "InvestorBonusManager", "car": {"template": "InvestorCar"}}], children=[
        obj("Paths", children=[path("InPath", arrive), path("OutPath", leave)]),
        obj("InvestorParticles", [0, 2.5, 0], active=False, comps=[
            particles(duration=2.0),
            {"type": "ParticleLook", "style": "money", "count": 70, "speed": 5.0, "spread": 25.0, "gravity": 4.0,
             "size": 0.9}]), pad])


# --- extra soldiers ----------------------------------------------------------

HELIPAD = [-70.0, 0.0, -62.0]


def extra_soldiers():
    """In from the south-west and out to the north-east, always facing
    north-east: the route takes the path's angles."""
    local = lambda p: [p[0] - HELIPAD[0], p[1] - HELIPAD[1], p[2] - HELIPAD[2]]
    spin = {"activeAction": True, "actionSpeed": 25.0}
    approach = yawed([[-160.0, 45, -140.0], [-110.0, 30, -95.0], add(HELIPAD, [0, 12, 0]), HELIPAD],)
    departure = yawed([HELIPAD, add(HELIPAD, [0, 14, 0]), [-20.0, 40, -10.0], [40.0, 70, 80.0]], first=approach[-1][1][1])
    in_path = chain("InPath", [(local(p), {"rot": rot, **(spin if k else {})}) for k, (p, rot) in enumerate(approach)],
                    kind="TransportCoordinator")
    out_path = chain("OutPath", [(local(p), {"rot": rot, **spin}) for p, rot in departure], kind="TransportCoordinator")
    markers = obj("EntryPoints", children=[obj(f"Drop-off {k}", [6.0 * math.cos(a), 0, 6.0 * math.sin(a)])
                                           for k, a in enumerate(k * math.pi / 3 for k in range(6))])
    pad = obj("Helipad", comps=[cyl([12.0, 0.05, 12.0], CONCRETE, [0, 0.025, 0]), cyl([9.0, 0.06, 9.0], "#f1c40f", [0, 0.03, 0]),
                                cyl([8.4, 0.07, 8.4], CONCRETE, [0, 0.035, 0]), box([1.0, 0.08, 5.0], WHITE, [-1.5, 0.04, 0]),
                                box([1.0, 0.08, 5.0], WHITE, [1.5, 0.04, 0]), box([2.0, 0.08, 1.0], WHITE, [0, 0.04, 0])])
    return obj("Extra Soldiers", HELIPAD, comps=[{"type": "AdditionalStudentsManager", "bus": {"template": "SupplyHelicopter"}}],
               children=[obj("Paths", children=[in_path, out_path]), markers, pad])


# --- patrols -----------------------------------------------------------------


def rider(name, pos, yaw, state):
    return obj(name, pos, [0, yaw, 0], comps=[{"type": "PatrolAgent", "animator": "./Body"}], children=[
        obj("Body", comps=[{"type": "Figure"}, {"type": "Animator", "defaultState": state}]),
        obj("Backpack", comps=[box([0.4, 0.5, 0.25], OLIVE, [0, 1.25, -0.22])]),
        obj("Helmet Lamp", comps=[box([0.08, 0.08, 0.08], "#f1c40f", [0, 1.78, 0.15])]),
        obj("Radio", comps=[box([0.12, 0.25, 0.1], DARK, [0.22, 1.1, -0.1])]),
    ])


def route_length(route):
    return sum(math.dist(a[0], b[0]) for a, b in zip(route, route[1:]))


def patrol(name, route, look_builder, color, seats, ride_state, speed, metres_per_second):
    """A vehicle with riders going round one route for ever. The route's
    first child is the path (with its seats), as the patrol expects; the
    round takes as long as the route is at the vehicle's pace."""
    start, yaw = route[0][0], route[0][1][1]
    route_points = [(p, {"rot": rot, **({"activeAction": True, "actionSpeed": speed} if k else {})})
                    for k, (p, rot) in enumerate(route)]
    seat_paths = [chain(f"Seat {k}", [(add(start, turn_y(s, yaw)), {"animationState": ride_state}),
                                       (add(start, turn_y(add(s, [0, 0, 0.1]), yaw)), {})],
                        linkedAgent=f"Patrols/{name}/Riders/Rider {k}")
                  for k, s in enumerate(seats)]
    look = name.split()[0]
    path = obj("Route", comps=[path_component("TransportCoordinator", availableObject=f"../{look}")], children=[
        obj("WaypointsHolder", children=[point(f"Waypoint {k}", p, f.pop("rot"), **f) for k, (p, f) in enumerate(route_points)]),
        obj("Seats", children=seat_paths)])
    riders = obj("Riders", children=[rider(f"Rider {k}", add(start, turn_y(s, yaw)), yaw, ride_state) for k, s in enumerate(seats)])
    rounds = {"type": "Patrol", "transport": f"./{look}", "PatrolTime": round(route_length(route) / metres_per_second, 1)}
    return obj(name, comps=[rounds], children=[path, look_builder(color, look, start, [0, yaw, 0]), riders])


def out_and_back(corners, swing):
    """Along the corners and back again, with a U-turn at each end swung
    `swing` metres wide; corners are cut 3 m either side so a turn takes a
    short stretch. Each U-turn swings through south, never across north."""
    def cut(pts):
        out = [pts[0]]
        for a, b, c in zip(pts, pts[1:], pts[2:]):
            ab, bc = [b[i] - a[i] for i in range(3)], [c[i] - b[i] for i in range(3)]
            la, lc = math.hypot(ab[0], ab[2]), math.hypot(bc[0], bc[2])
            out += [[b[i] - ab[i] * 3.0 / la for i in range(3)], [b[i] + bc[i] * 3.0 / lc for i in range(3)]]
        return out + [pts[-1]]

    def u_turn(end, before):
        d = [end[0] - before[0], end[2] - before[2]]
        n = math.hypot(*d)
        d = [d[0] / n, d[1] / n]
        right = heading(before, end) < 180.0  # turning right raises the heading towards 180
        side = [d[1] * swing, -d[0] * swing] if right else [-d[1] * swing, d[0] * swing]
        return [[end[0] + d[0] * 4 + side[0] / 2, end[1], end[2] + d[1] * 4 + side[1] / 2],
                [end[0] + side[0], end[1], end[2] + side[1]]]

    there = cut(corners)
    back = cut(list(reversed(corners)))
    return there + u_turn(corners[-1], corners[-2]) + back[1:] + u_turn(corners[0], corners[1]) + [corners[0]]


def patrols():
    jeep = out_and_back([[-20.0, 0, -18.0], [88.0, 0, -18.0], [88.0, 0, 90.0]], 3.0)
    helicopter = out_and_back([[-70.0, 32, 100.0], [110.0, 32, 100.0]], 20.0)
    return obj("Patrols", children=[
        patrol("Jeep Patrol", yawed(jeep), jeep_look, OLIVE, [[-0.45, 0.9, 0.4], [0.45, 0.9, -0.8]], "_RidingJeep", 12.0, 9.0),
        patrol("Helicopter Patrol", yawed(helicopter), helicopter_look, shade(OLIVE, 0.8), [[-0.4, 1.3, 1.0]],
               "_PilotHelicopter", 25.0, 22.0),
    ])


# --- ground and obstacles ----------------------------------------------------


def ground():
    roads = [box([8.0, 0.04, 112.0], ASPHALT, [-20.0, 0.02, 36.0]), box([8.0, 0.04, 112.0], ASPHALT, [88.0, 0.02, 36.0]),
             box([116.0, 0.04, 8.0], ASPHALT, [34.0, 0.02, -18.0]), box([116.0, 0.04, 8.0], ASPHALT, [34.0, 0.02, 90.0]),
             box([24.0, 0.04, 6.0], ASPHALT, [-34.0, 0.02, 40.0]), box([6.0, 0.04, 70.0], ASPHALT, [20.0, 0.02, -57.0]),
             box([6.0, 0.04, 210.0], ASPHALT, [97.0, 0.02, 0.0])]
    # The roads are an object of their own: the content check walks from
    # them to every area's entry point.
    return obj("Ground", comps=[{"type": "NavWalkableArea", "center": [0, -0.5, 0], "size": [210, 1, 210]},
                                box([210.0, 0.2, 210.0], GRASS, [0, -0.1, 0])], children=[obj("Roads", comps=roads)])


def obstacles():
    boxes = [("Reception Office Walls", add(RECEPTION, [0, 2.0, 18.0]), [10.0, 4.0, 6.0]),
             ("Tower Walls", add(TOWER, [0, 7.0, 0]), [3.5, 14.0, 3.5]),
             ("Command Center Walls", add(COMMAND_CENTER, [0, 2.5, 0]), [14.0, 5.0, 10.0]),
             ("Stage Backdrop Walls", add(STAGE, [0, 2.5, 2.8]), [20.0, 5.0, 0.6])]
    boxes += [(f"{AREAS[i]} Walls", add(area_position(i), [0, 2.0, 9.0]), [10.0, 4.0, 3.2])
              for i in range(len(AREAS)) if i not in (WHEELED_AREA, HELICOPTER_AREA)]
    # Every lot's fence, open or locked, with its gate: walkers go round a
    # lot by the alleys, never across it. Thicker than the drawn fence, so
    # the navigation mesh's cells cannot slip through it.
    fences = [obj(f"{AREAS[i]} Fence", area_position(i), comps=[obstacle(size, centre) for size, centre in fence_sides(0.3)])
              for i in range(len(AREAS))]
    return obj("Obstacles", children=[obj(n, p, comps=[obstacle(s)]) for n, p, s in boxes] + fences)


# --- scenery: the world round the base, for looks only -----------------------
# Nothing here takes taps, blocks soldiers or carries a rule: shapes only,
# drawn with every other shape of their kind in one instanced call.

HORIZON = 6000.0
TREE_GREEN = "#3f5f2a"
TRUNK = "#5a4030"


def tree(name, pos, height):
    # A square trunk: a sixth of a round one's triangles, and no one sees the difference.
    return obj(name, pos, comps=[box([0.3, height * 0.4, 0.3], TRUNK, [0, height * 0.2, 0]),
                                 shape("cone", [height * 0.45, height * 0.75, height * 0.45], TREE_GREEN, [0, height * 0.6, 0])])


def clear_of_base(x, z):
    """Outside the base's buildings, roads and runway, with a margin."""
    busy = [(-24, -24, 92, 94), (-94, -105, -82, 105), (-99, -100, -40, 100), (17, -100, 23, -20), (93, -105, 101, 105),
            (-110, -75, -55, -45)]
    return not any(x0 - 3 <= x <= x1 + 3 and z0 - 3 <= z <= z1 + 3 for x0, z0, x1, z1 in busy)


def trees():
    rng = random.Random(29)
    out = []
    # A belt round the edge of the base, then woods thinning out towards the horizon.
    for k in range(72):
        a = 2 * math.pi * k / 72
        r = 104.0 + rng.uniform(-2.0, 6.0)
        x, z = r * math.cos(a), r * math.sin(a)
        if clear_of_base(x, z):
            out.append(tree(f"Edge Tree {k}", [round(x, 2), 0, round(z, 2)], rng.uniform(5.0, 8.0)))
    for k in range(110):
        a = rng.uniform(0, 2 * math.pi)
        r = 125.0 + rng.random() ** 1.6 * 420.0
        out.append(tree(f"Tree {k}", [round(r * math.cos(a), 2), 0, round(r * math.sin(a), 2)], rng.uniform(6.0, 11.0)))
    return obj("Trees", children=out)


def lamp_posts():
    posts = [[-25.0, 0, z] for z in range(-10, 95, 20)] + [[x, 0, -23.0] for x in range(0, 90, 20)]
    return obj("Lamp Posts", children=[
        obj(f"Lamp Post {k}", p, comps=[cyl([0.16, 5.0, 0.16], STEEL, [0, 2.5, 0]), box([0.9, 0.12, 0.3], STEEL, [0.4, 5.0, 0]),
                                        box([0.5, 0.08, 0.25], "#f5e6a8", [0.55, 4.92, 0])])
        for k, p in enumerate(posts)])


def sandbag_wall(name, pos, yaw, length):
    bags = [box([1.0, 0.35, 0.55], shade(SANDBAG, 0.92 + 0.08 * (k % 2)), [k * 1.02 - length / 2 + 0.5, 0.18 + 0.35 * row, 0])
            for row in range(2) for k in range(int(length))]
    return obj(name, pos, [0, yaw, 0], comps=bags)


def flags():
    poles = [("Reception Flag", add(RECEPTION, [8.0, 0, -6.0]), "#c0392b"), ("Command Flag", add(COMMAND_CENTER, [9.0, 0, -7.0]), "#2e86c1"),
             ("Gate Flag", add(EXIT, [5.0, 0, 4.0]), "#f1c40f")]
    return obj("Flags", children=[obj(n, p, comps=[cyl([0.14, 8.0, 0.14], STEEL, [0, 4.0, 0]), box([2.0, 1.2, 0.05], c, [1.05, 7.3, 0])])
                                  for n, p, c in poles])


def parked_vehicles():
    def jeep(name, pos, yaw):
        return obj(name, pos, [0, yaw, 0], comps=[
            box([1.7, 0.6, 3.6], OLIVE, [0, 0.75, 0]), box([1.6, 0.5, 0.9], shade(OLIVE, 0.8), [0, 1.3, 1.0]),
            box([1.5, 0.35, 0.05], GLASS, [0, 1.7, 0.6]),
            *[cyl([0.8, 0.3, 0.8], DARK, [x, 0.4, z]) for x, z in [(-0.85, 1.1), (0.85, 1.1), (-0.85, -1.1), (0.85, -1.1)]]])
    spots = [add(COMMAND_CENTER, [-12.0 + 3.0 * k, 0, -9.0]) for k in range(4)] + [add(TOWER, [8.0 + 3.0 * k, 0, 6.0]) for k in range(2)]
    return obj("Parked Vehicles", children=[jeep(f"Parked Jeep {k}", p, 90.0 * (k % 2)) for k, p in enumerate(spots)])


def scenery():
    # The ground goes on to the horizon below the base's own, so the base
    # never floats in the sky; the haze hides its far edge.
    horizon = obj("Horizon", comps=[box([HORIZON, 0.1, HORIZON], shade(GRASS, 0.97), [0, -0.1, 0])])
    walls = [sandbag_wall("Gate Sandbags", add(EXIT, [-6.0, 0, 3.0]), 0.0, 5), sandbag_wall("Command Sandbags", add(COMMAND_CENTER, [0, 0, -8.0]), 0.0, 8),
             sandbag_wall("Helipad Sandbags", add(HELIPAD, [9.0, 0, 0]), 90.0, 6)]
    return obj("Scenery", children=[horizon, trees(), lamp_posts(), obj("Sandbags", children=walls), flags(), parked_vehicles()])


# --- templates ---------------------------------------------------------------


def widget(name, pos=None, size=(100, 100), anchors=None, comps=(), children=None, active=True, scale=None):
    rect = {"type": "RectTransform", "sizeDelta": list(size)}
    if pos is not None:
        rect["anchoredPosition"] = list(pos)
    if anchors is not None:
        rect["anchorMin"], rect["anchorMax"] = anchors
    return obj(name, comps=[rect, *comps], children=children, active=active, scale=scale)


STRETCH = ([0, 0], [1, 1])


def soldier():
    """Children 0-3 are the visual parts a path may hide; then the guns,
    each named after the animation state that shows it; then the bar and
    the floating display, small world-space canvases over the head."""
    guns = [("_ShootRifle", [box([0.08, 0.1, 0.9], DARK, [0.15, 1.3, 0.35])]),
            ("_ThrowGrenade", [shape("sphere", [0.12, 0.14, 0.12], OLIVE, [0.25, 1.5, 0.1])]),
            ("_Kneel", [box([0.08, 0.1, 0.9], DARK, [0.15, 0.9, 0.4])])]
    gun_objects = [obj(n, comps=c, active=False,
                       children=[obj("Muzzle Flash", [0.15, 1.3, 0.85], comps=[particles(loop=False, play_on_awake=False, duration=0.3)])])
                   for n, c in guns]
    canvas = {"type": "Canvas", "renderMode": "world"}
    progress = widget("Progress", size=(100, 14), comps=[canvas, {"type": "Image", "color": "#1b1e26cc"}], active=False,
                      scale=[0.01, 0.01, 0.01], children=[
                          widget("Fill", size=(0, 0), anchors=STRETCH, comps=[{"type": "Image", "color": "#2ecc71"}])])
    progress["position"] = [0, 2.25, 0]
    display = widget("Display", size=(160, 60), comps=[canvas, {"type": "CharacterProgress", "noPlaceEmodji": "./NoPlace",
                                                                "graduationEmodji": "./Graduation", "moneyLabel": "./MoneyLabel"}],
                     scale=[0.01, 0.01, 0.01], children=[
                         widget("MoneyLabel", size=(160, 40), comps=[{"type": "Text", "color": "#f1c40f"}]),
                         widget("NoPlace", size=(40, 40), comps=[{"type": "Image", "sprite": "EmojiNoPlace"}], active=False),
                         widget("Graduation", size=(40, 40), comps=[{"type": "Image", "sprite": "EmojiGraduation"}],
                                active=False),
                         obj("MoneyAnimation", comps=[particles(loop=False, play_on_awake=False, duration=1.0)])])
    display["position"] = [0, 2.6, 0]
    character = {"type": "Character", "animator": "./Body", "guns": [f"./Guns/{n}" for n, _ in guns],
                 "progress": "./Display", "backGroundprogressImage": "./Progress", "progressImage": "./Progress/Fill"}
    return obj("Soldier", comps=[character, {"type": "NavAgent", "speed": 2.0, "radius": 0.35, "height": 1.8}], children=[
        obj("Body", comps=[{"type": "Figure"}, {"type": "Animator", "defaultState": "_IdleStandingWithoutRifle"}]),
        obj("Backpack", comps=[box([0.4, 0.5, 0.25], OLIVE, [0, 1.25, -0.22])]),
        obj("Canteen", comps=[cyl([0.12, 0.22, 0.12], shade(OLIVE, 0.7), [-0.22, 0.95, -0.05])]),
        obj("Dog Tags", comps=[box([0.05, 0.07, 0.01], STEEL, [0, 1.42, 0.14])]),
        obj("Guns", children=gun_objects),
        progress,
        display,
    ])


def airplane():
    """A twin-engined transport, nose along +z; the fuselage lies along z."""
    along_z = [90, 0, 0]
    return obj("Airplane", children=[
        obj("Fuselage", [0, 2.2, 0], along_z, comps=[shape("capsule", [3.2, 22.0, 3.2], "#d9dde0")]),
        obj("Body", comps=[box([28.0, 0.4, 4.0], "#c3c8cc", [0, 1.9, 0.5]), box([10.0, 0.3, 2.2], "#c3c8cc", [0, 3.4, -9.5]),
                           box([0.3, 4.0, 3.0], "#1f3a5f", [0, 5.2, -9.6]), box([3.3, 0.3, 15.0], "#1f3a5f", [0, 2.9, 0.5]),
                           box([2.0, 0.5, 0.8], GLASS, [0, 3.3, 9.3])]),
        *[obj(f"Engine {k}", [x, 1.3, 2.0], along_z, comps=[cyl([1.4, 3.2, 1.4], STEEL)]) for k, x in enumerate((-6.0, 6.0))],
        obj("Gear", children=[obj(f"Wheel {k}", [x, 0.3, z], [0, 0, 90], comps=[cyl([0.6, 0.4, 0.6], DARK)])
                              for k, (x, z) in enumerate(((0, 7.0), (-2.0, -1.0), (2.0, -1.0)))]),
    ])


def investor_car():
    """The car's root is its tap target: on the tap layer, tagged "Bonus",
    and made a child of the investor, whose manager the tap looks for."""
    wheels = [obj(f"Wheel {k}", [x, 0.4, z], [0, 0, 90], comps=[cyl([0.8, 0.3, 0.8], DARK)])
              for k, (x, z) in enumerate([(-0.95, 1.5), (0.95, 1.5), (-0.95, -1.5), (0.95, -1.5)])]
    return obj("Investor Car", layer=TAP_LAYER, tag="Bonus", comps=[collider([2.2, 1.8, 5.0], [0, 0.9, 0])], children=[
        obj("Body", comps=[box([1.9, 0.8, 4.8], "#111318", [0, 0.8, 0]), box([1.7, 0.7, 2.6], "#1b1e26", [0, 1.55, -0.3]),
                           box([1.6, 0.5, 0.05], GLASS, [0, 1.6, 1.0]), box([1.9, 0.12, 0.1], "#d4af37", [0, 0.9, 2.42]),
                           shape("sphere", [0.3, 0.3, 0.1], "#fff7cc", [-0.7, 0.9, 2.42]),
                           shape("sphere", [0.3, 0.3, 0.1], "#fff7cc", [0.7, 0.9, 2.42])]),
        obj("Wheels", children=wheels)])


def supply_helicopter():
    return helicopter_look("#3d4f2a", "Supply Helicopter", extra=[
        obj("Cargo", comps=[box([2.4, 0.3, 3.0], WOOD, [0, 0.3, 0])])])


TEMPLATES = {"Soldier": soldier, "Airplane": airplane, "InvestorCar": investor_car, "SupplyHelicopter": supply_helicopter}


# --- scenes ------------------------------------------------------------------


def main_camera(pos, rot, touch=None):
    comps = [{"type": "Camera", "fieldOfView": 50.0}]
    if touch:
        comps.append({"type": "CameraController", **touch})
    return obj("Main Camera", pos, rot, tag="MainCamera", comps=comps)


# The base is about 200 m across: the camera's ground point may go anywhere on
# it and a drag stretches a little past its edge. Zoomed out the whole base
# shows; zoomed in, about one area.
BASE_CAMERA = {"minDistance": 30.0, "maxDistance": 220.0, "boundsMin": [-100, -100], "boundsMax": [100, 100],
               "softEdge": 15.0, "viewMargin": 0.42, "pickLayerMask": 1 << TAP_LAYER}


def default_camera():
    """The first view: the airport, the reception and the first areas, close
    enough that a soldier stands a dozen pixels tall at 1280 x 720."""
    look_at, distance, pitch = [-42.0, 58.0], 80.0, 35.0
    rise, back = distance * math.sin(math.radians(pitch)), distance * math.cos(math.radians(pitch))
    return main_camera([look_at[0], rise, look_at[1] - back], [pitch, 0.0, 0.0], BASE_CAMERA)
POOL_SIZE = 30  # soldiers made at start; the pool grows to the most ever out at once


def managers():
    """The scene's singletons: each becomes its class's Instance when it
    wakes, so all are there before the first frame; the catalogue and the
    wallet have loaded the save by then."""
    goal = "PopUps/GoalPopUp"
    return obj("Managers", comps=[
        {"type": "GameItemsDataManager"},
        {"type": "MoneyManager"},
        {"type": "BigUpgradesManager", **SHOW_UP, "bigUpgradesPopUp": "PopUps/BigUpgradesPopUp"},
        {"type": "AchievementsManager", **SHOW_UP, "tableViewsCurve": ease(0.0, 0.0, 1.0, 1.0),
         "achievementsPopUp": "PopUps/AchievementsPopUp", "achievementsButton": "HUD/AchievementsButton"},
        {"type": "OfflineViewManager", **SHOW_UP, "offlinePopUp": "PopUps/OfflinePopUp"},
        {"type": "GoalManager", **SHOW_UP, "popUp": goal, "overlayPanel": "HUD/GoalButton/GoalOverlay",
         "contentCell": goal + "/ContentCell", "veteransButton": goal + "/ContentCell/LockedPanel/VeteransButton",
         "timeProgressLabel1": goal + "/ContentCell/InProgressPanel/TimeProgressLabel",
         "progressLabel1": goal + "/ContentCell/InProgressPanel/ProgressLabel",
         "timeProgressLabel2": "HUD/GoalButton/GoalOverlay/TimeLabel",
         "progressLabel2": "HUD/GoalButton/GoalOverlay/ProgressLabel"},
        {"type": "CharactersPool", "characterObjects": [{"template": "Soldier"}], "poolSize": POOL_SIZE},
        {"type": "ClickManager"},
        {"type": "PopUpStack"},
    ])


def navigation():
    """Placed, so the mesh shipped under content/navmesh is read at start (or,
    when the base changed, the one built and kept in the player's cache)."""
    return obj("Navigation", comps=[{"type": "NavSystem", "cacheMesh": True}])


def counter(name, x, sprite, color, rate=False, width=240):
    """A panel at the top left: an icon and its amount, with the income rate
    in a small line under the amount when `rate` is set."""
    # The amount starts just right of the icon, whatever the panel's width.
    text_w, text_x = width - 70, 24
    amount = widget("Label", pos=(text_x, 7), size=(text_w, 34), comps=[{"type": "Text", "color": color}]) if rate else \
        widget("Label", pos=(text_x, 0), size=(text_w, 44), comps=[{"type": "Text", "color": color}])
    extra = [widget("RateLabel", pos=(text_x, -17), size=(text_w, 16),
                    comps=[{"type": "Text", "color": WHITE}])] if rate else []
    return widget(name, pos=(x, -44), size=(width, 56), anchors=([0, 1], [0, 1]),
                  comps=[{"type": "Image", "sprite": "Panel", "color": "#1b1e26cc"}], children=[
                      widget("Icon", pos=(32 - width / 2, 0), size=(44, 44), comps=[{"type": "Image", "sprite": sprite}]),
                      amount, *extra])


# The buttons that open the long-term pop-ups and the Command Center, in a
# row from the top right corner, with their icons. The counters end 450 px
# from the left edge and the row takes 378 px from the right one; the canvas keeps HUD_WIDTH across
# at any window shape, so the row never covers them. Counters and row fill
# a strip 76 px deep at the top, which every pop-up stays below.
HUD_WIDTH = 840.0
HUD_BUTTONS = [("SettingsButton", "Settings"), ("AchievementsButton", "Trophy"), ("GoalButton", "Star"),
               ("BigUpgradesButton", "Upgrade"), ("CommandCenterButton", "Satellite")]


def hud_button(k, name, sprite):
    """The goal's button also carries, under it, a badge with the running
    challenge's countdown and counter (the goal's overlay), which hangs
    below the strip and so is switched off while a pop-up is open; the Command
    Center's an arrow shown while the next area is affordable."""
    extra = [widget("GoalOverlay", pos=(0, -56), size=(72, 44), active=False,
                    comps=[{"type": "Image", "sprite": "Panel", "color": "#1b1e26cc"}, {"type": "Canvas"}], children=[
                        label("TimeLabel", (0, 10), (66, 20), color=WHITE),
                        label("ProgressLabel", (0, -10), (66, 20), color=WHITE)])] if name == "GoalButton" else []
    if name == "CommandCenterButton":
        extra = [picture("AvailableArrow", (22, 22), (30, 30), "ArrowUp", color="#f1c40f", active=False)]
    return widget(name, pos=(-50 - 74 * k, -44), size=(64, 64), anchors=([1, 1], [1, 1]),
                  comps=[{"type": "Image", "sprite": "Button", "color": "#1b1e26cc"},
                         {"type": "Button", "keyHint": name[0]}], children=[
                      widget("Icon", size=(44, 44), comps=[{"type": "Image", "sprite": sprite}]), *extra])


def heads_up_display():
    buttons = {"bigUpgradesButton": "./BigUpgradesButton", "goalButton": "./GoalButton",
               "achievementsButton": "./AchievementsButton", "settingsButton": "./SettingsButton",
               "commandCenterButton": "./CommandCenterButton"}
    return widget("HUD", size=(1280, 720), comps=[
        {"type": "Canvas", "referenceHeight": 720.0, "referenceWidth": HUD_WIDTH, "sortingOrder": 10},
        {"type": "UIController", "totalAmountLabel": "./Money/Label", "totalGemsLabel": "./Gems/Label",
         "incomeRateLabel": "./Money/RateLabel"},
        {"type": "HudButtons", **buttons, "reception": "Base Camp", "airport": "Airport Tower",
         "statsButton": "./SettingsButton/StatsButton"},
    ], children=[counter("Money", 140, "Coin", "#f1c40f", rate=True), counter("Gems", 365, "Gem", "#7fd3ff", width=170),
                 *[with_stats_button(hud_button(k, name, sprite)) for k, (name, sprite) in enumerate(HUD_BUTTONS)]])


def with_stats_button(button_):
    """The statistics' button hangs under the settings' one, as the goal's
    badge hangs under the star: the row at the top has no room left between
    the counters and the right edge, and pop-ups stay below the row."""
    if button_["name"] != "SettingsButton":
        return button_
    button_["children"].append(
        widget("StatsButton", pos=(0, -74), size=(64, 64), comps=[
            {"type": "Image", "sprite": "Button", "color": "#1b1e26cc"}, {"type": "Button", "keyHint": "T"}],
            children=[widget("Icon", size=(44, 44), comps=[{"type": "Image", "sprite": "ScenarioEarnings"}])]))
    return button_


def first_run_hint():
    """A new player's one-line hint over the world, at the bottom centre and
    below every pop-up; it hides itself for good after the first purchase."""
    return widget("HintLayer", size=(1280, 720), comps=[
        {"type": "Canvas", "referenceHeight": 720.0, "referenceWidth": HUD_WIDTH, "sortingOrder": 5},
    ], children=[widget("FirstRunHint", pos=(0, 60), size=(800, 28), anchors=([0.5, 0], [0.5, 0]),
                        comps=[{"type": "Text", "color": WHITE}, {"type": "FirstRunHint"}])])


# --- pop-ups -------------------------------------------------------------------
#
# Every slide-up pop-up is a root made by popup_root on the "PopUps" canvas,
# authored hidden: its owner shows it at set-up and parks it above the
# screen. The reference screen is 1280 x 720 and the canvas scales with the
# window's height, so at 4:3 (800 x 600) only 960 layout pixels are across:
# a pop-up stays within POPUP_SIZE. Texts shrink to their boxes, so a box
# sized for "999.9ee" holds every amount.

POPUP_SIZE = (900, 640)
# The pop-ups' canvas: a pop-up and a thin margin on each side fit across
# (a portrait window gives them its whole width), and
# the heads-up display's strip at the top (76 px) is left out of it, so a
# pop-up centred on the canvas ends below the display's buttons.
POPUP_REFERENCE = {"referenceHeight": 720.0, "referenceWidth": 920.0, "topInset": 80.0}
POPUP_PANEL = "#2b3320f4"
ROW_PANEL = "#ddd6c2"
ROW_TEXT = "#26282b"
HEADER_TEXT = "#f2e6c0"
PRICE_TEXT = "#1b1e26"
AFFORD_TEXT = "#3d4250"
GAIN_TEXT = "#2f6b2a"


def label(name, pos, size, text="", color=HEADER_TEXT, active=True):
    comps = [{"type": "Text", "color": color, **({"text": text} if text else {})}]
    return widget(name, pos=pos, size=size, comps=comps, active=active)


def picture(name, pos, size, sprite="", color=None, active=True, children=None):
    image = {"type": "Image", **({"sprite": sprite} if sprite else {}), **({"color": color} if color else {})}
    return widget(name, pos=pos, size=size, comps=[image], active=active, children=children)


def button(name, pos, size, sprite, children=None, comps=(), key=None):
    """`key`: the key that does what a tap does, drawn on the button while
    the player holds Ctrl."""
    press = {"type": "Button", **({"keyHint": key} if key else {})}
    return widget(name, pos=pos, size=size, comps=[{"type": "Image", "sprite": sprite}, press, *comps],
                  children=children)


def popup_root(name, children, size=POPUP_SIZE):
    """A pop-up panel with its "CloseButton" at the top right corner."""
    w, h = size
    return widget(name, size=size, active=False, comps=[{"type": "Image", "sprite": "Panel", "color": POPUP_PANEL}],
                  children=[*children, button("CloseButton", (w / 2 - 42, h / 2 - 42), (60, 60), "Close", key="Esc")])


def buy_button(pos, size, hold=True):
    """The "ActionButton" of a row: white when affordable; its first child is
    the price, with the time to afford a grey one under it ("AffordLabel");
    with `hold`, holding it repeats the purchase, with two press effects."""
    w, h = size
    flash = lambda n: widget(n, size=size, comps=[{"type": "Image", "sprite": "Button", "color": "#ffffff50"},
                                                  {"type": "Animator"}])
    ph = max(round(h * 0.6), 26)  # the price, at the top
    ah = h - ph - 6                # the time to afford, under it
    price = label("Price", (0, h / 2 - ph / 2 - 2), (w - 24, ph), color=PRICE_TEXT)
    afford = label("AffordLabel", (0, -h / 2 + ah / 2 + 3), (w - 30, ah), color=AFFORD_TEXT)
    if not hold:
        return button("ActionButton", pos, size, "Button", children=[price, afford])
    return button("ActionButton", pos, size, "Button", comps=[{"type": "LongPress"}], children=[
        price, afford, flash("Animation1"), flash("Animation2")])


def buy_modes(pos):
    """The buying-mode switch: x1, x10, x100 and max levels a press, two by
    two around `pos` at the left end of the title's line, each wide enough
    that "x100" stays whole at the smallest text size on a portrait window."""
    x, y = pos
    modes = (("BuyX1", "x1"), ("BuyX10", "x10"), ("BuyX100", "x100"), ("BuyMax", "Max"))
    return [button(name, (x + 25 + (k % 2) * 92, y + 13 - (k // 2) * 34), (88, 30), "Button",
                   children=[label("Label", (0, 0), (80, 24), text, PRICE_TEXT)])
            for k, (name, text) in enumerate(modes)]


ROW_SIZE = (840, 88)


def upgrade_row(name="TableCellPanel", pos=(0, 0), title="", sprite="", description=True, active=True):
    """An upgrade row: "Thumbnail", "Title", "Subtitle" (the level), the
    optional "DescriptionOfSection", the "ActionButton" and the "Checkmark"
    that replaces it at the maximum level."""
    w, h = ROW_SIZE
    left = -w / 2
    children = [picture("Thumbnail", (left + 48, 0), (68, 68), sprite),
                label("Title", (left + 210, 16), (240, 38), title, ROW_TEXT),
                label("Subtitle", (left + 210, -22), (240, 30), "Level 1", ROW_TEXT)]
    if description:
        children.append(label("DescriptionOfSection", (50, 12), (280, 30), color=ROW_TEXT))
    children.append(label("GainLabel", (50, -22 if description else 0), (280, 26), color=GAIN_TEXT))
    children += [buy_button((w / 2 - 118, 0), (210, 64)),
                 picture("Checkmark", (w / 2 - 118, 0), (64, 64), "Check", active=False)]
    return widget(name, pos=pos, size=ROW_SIZE, active=active,
                  comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=children)


def ease(t0, v0, t1, v1):
    """An animation curve from (t0, v0) to (t1, v1), flat at both ends."""
    return {"keys": [{"time": t0, "value": v0}, {"time": t1, "value": v1}]}


# The slide covers clamp01(curve(t) x speed / 10) of the way left each frame:
# 0.28 rising to 0.4, so a pop-up arrives in 13-15 frames, about a quarter
# of a second at 60 fps, from 600 to 1080 pixels high.
SHOW_UP = {"showUpCurve": ease(0.0, 0.7, 0.15, 1.0), "animationSpeed": 4.0}
INFO_PANEL = "#3a4530"


def info_panel(name, children, pos, size=(760, 150)):
    return widget(name, pos=pos, size=size, comps=[{"type": "Image", "sprite": "Panel", "color": INFO_PANEL}],
                  children=children)


def scenario_popup():
    """One opened area: its name, an information panel with the level band,
    the paging arrows and the four upgrade rows copied from the template."""
    band_y = -48
    info = info_panel("InfoPanel", pos=(0, 168), children=[
        picture("Thumbnail", (-305, 0), (120, 120), "Oil Station_thumb"),
        label("ScenarioDescriptionLabel", (-60, 36), (340, 72)),
        label("LeftLevelLabel", (-185, band_y), (100, 30), "LVL 1"),
        widget("LevelProgress", pos=(-60, band_y), size=(130, 18), comps=[{"type": "Slider"}]),
        label("RightLevelLabel", (65, band_y), (100, 30), "LVL 25"),
        *[child for n, sprite, y in (("PriceInfo", "ScenarioEarnings", 54), ("SpeedInfo", "TrainingSpeed", 18),
                                     ("CapacityInfo", "ScenarioCapacity", -18), ("QueueInfo", "ScenarioQueue", -54))
          for child in (picture(n + "Icon", (170, y), (30, 30), sprite), label(n, (275, y), (170, 30)))],
    ])
    return popup_root("ScenarioPopUp", [
        label("ScenarioTitle", (0, 282), (520, 52)),
        *buy_modes((-395, 282)),
        info,
        button("LeftButton", (-415, 168), (44, 80), "ArrowLeft", key="\u2190"),
        button("RightButton", (415, 168), (44, 80), "ArrowRight", key="\u2192"),
        upgrade_row(pos=(0, 36), sprite="TrainingSpeed"),
    ])


def spawner_popup():
    info = info_panel("SpawnerInfo", pos=(0, 95), size=(760, 140), children=[
        picture("SpawnerImage", (-305, 0), (116, 116), "Airport Tower_thumb"),
        label("ScenarioDescriptionLabel", (-50, 0), (340, 64)),
        picture("FrequencyInfoIcon", (170, 24), (30, 30), "BusSpeed"),
        label("FrequencyInfo", (275, 24), (170, 30)),
        picture("SeatsInfoIcon", (170, -24), (30, 30), "BusSeats"),
        label("SeatsInfo", (275, -24), (170, 30)),
    ])
    return popup_root("SpawnerPopUp", size=(900, 480), children=[
        label("SpawnerTitle", (0, 202), (520, 52)),
        *buy_modes((-395, 202)),
        info,
        upgrade_row("FrequencyCell", (0, -30), "Interval", "BusSpeed", description=False),
        upgrade_row("SeatsCell", (0, -126), "Seats", "BusSeats", description=False),
    ])


GATE_CELL_SIZE = (416, 104)


def gate_cell():
    """A reception cell: an open gate shows its check-in time and level
    ("QueueSpeedPanel"), the next closed one the "AddLabel" group."""
    return widget("TableCellPanel", pos=(-212, 150), size=GATE_CELL_SIZE,
                  comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=[
        picture("Thumbnail", (-160, 0), (64, 64), "ReceptionIcon"),
        label("Title", (-40, 29), (160, 30), color=ROW_TEXT),
        widget("QueueSpeedPanel", pos=(-40, 0), size=(160, 30), children=[
            label("Subtitle", (-40, 0), (78, 26), color=ROW_TEXT),
            label("LevelLabel", (40, 0), (78, 26), color=ROW_TEXT)]),
        widget("AddLabel", pos=(-40, 0), size=(160, 30), active=False, children=[
            label("AddText", (0, 0), (160, 26), "A new check-in gate", ROW_TEXT)]),
        label("GainLabel", (-40, -29), (170, 24), color=GAIN_TEXT),
        buy_button((118, 0), (144, 60)),
        picture("Checkmark", (118, 0), (56, 56), "Check", active=False),
    ])


def hung_from_top(root):
    """Anchors every child of a pop-up to its top edge, so the pop-up can be
    cut to its content from below and its header stays in place."""
    h = root["components"][0]["sizeDelta"][1]
    for child in root["children"]:
        rect = child["components"][0]
        x, y = rect.get("anchoredPosition", [0, 0])
        rect["anchoredPosition"] = [x, y - h / 2]
        rect["anchorMin"], rect["anchorMax"] = [0.5, 1], [0.5, 1]
    return root


def queue_popup():
    """The reception: its cells in two columns under the header. The manager
    cuts the panel to the rows it shows, so a reception with two gates is
    not a mostly empty panel."""
    return hung_from_top(popup_root("QueuePopUp", [
        picture("InfoImage", (290, 262), (80, 80), "Base Camp_thumb"),
        *buy_modes((-395, 282)),
        label("InfoTitle", (0, 282), (440, 46)),
        label("InfoSubtitle", (0, 238), (560, 36)),
        gate_cell(),
    ]))


AREA_CELL_SIZE = (205, 118)


def area_cell():
    """A Command Center cell: the area's name, picture and opening price; a
    check mark once open; a lock and the "PreviousArea" note while an
    earlier area is still closed."""
    return widget("TableCellPanel", pos=(-319.5, 150), size=AREA_CELL_SIZE,
                  comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=[
        label("Title", (0, 41), (190, 26), color=ROW_TEXT),
        picture("Thumbnail", (0, 8), (40, 40), "Oil Station_thumb"),
        picture("Lock", (62, 8), (36, 36), "Lock", active=False),
        buy_button((0, -36), (180, 40), hold=False),
        picture("Checkmark", (0, -36), (40, 40), "Check", active=False),
        widget("PreviousArea", pos=(0, -38), size=(190, 36), active=False, children=[
            label("PreviousAreaText", (0, 0), (180, 34), "Open the one before", ROW_TEXT)]),
    ])


def director_popup():
    return popup_root("DirectorPopUp", [
        picture("InfoImage", (-330, 262), (80, 80), "Command Center_thumb"),
        label("SpawnerTitle", (0, 282), (440, 46)),
        label("DirectorDescriptionLabel", (0, 236), (560, 34)),
        area_cell(),
    ])


# The long-term pop-ups: the offline earnings, the goal and the big
# upgrades. Their managers sit on "Managers" and reach them by path.

def offline_popup():
    """The offer of a long absence. The manager relabels both buttons "Get"
    and hides their second child, so what each gives stands above it."""
    def offer_button(name, pos, caption):
        return [label(name + "Caption", (pos[0], pos[1] + 70), (300, 40), caption),
                button(name, pos, (300, 84), "Button", children=[
                    label("Label", (0, 6), (260, 60), color=PRICE_TEXT),
                    picture("Badge", (120, 30), (36, 36), "Star")])]
    return popup_root("OfflinePopUp", size=(900, 480), children=[
        label("OfflineTitle", (0, 190), (560, 52), "While you were away"),
        picture("MoneyIcon", (-200, 95), (64, 64), "Coin"),
        label("MoneyLabel", (40, 95), (360, 70), color="#f1c40f"),
        label("OfflineHoursTitle", (0, 30), (560, 34), "Hours of absence paid"),
        widget("OfflineSlider", pos=(0, -8), size=(520, 22), comps=[{"type": "Slider"}]),
        *offer_button("ExtendButton", (-200, -150), "+1 hour"),
        *offer_button("GetTripleButton", (200, -150), "Take x3"),
    ])


def goal_popup():
    """The goal: the offer (description, reward, "VeteransButton") or the
    running challenge (countdown and counter)."""
    locked = widget("LockedPanel", size=(0, 0), anchors=STRETCH, children=[
        label("DescriptionLabel", (-130, 30), (440, 120), color=ROW_TEXT),
        label("RewardTitle", (240, 70), (200, 34), "Reward", ROW_TEXT),
        picture("GemImage", (190, 20), (52, 52), "Gem"),
        label("NumberOfGems", (280, 20), (120, 48), color=ROW_TEXT),
        picture("MoneyImage", (190, 20), (52, 52), "Coin"),
        label("MoneyValueLabel", (280, 20), (120, 48), color=ROW_TEXT),
        button("VeteransButton", (0, -90), (340, 70), "Button", children=[
            label("Label", (0, 0), (300, 50), "Take the challenge", PRICE_TEXT)]),
    ])
    running = widget("InProgressPanel", size=(0, 0), anchors=STRETCH, active=False, children=[
        label("TimeTitle", (-180, 60), (260, 34), "Time left", ROW_TEXT),
        label("TimeProgressLabel", (-180, 0), (260, 64), color=ROW_TEXT),
        label("ProgressTitle", (180, 60), (260, 34), "Veterans", ROW_TEXT),
        label("ProgressLabel", (180, 0), (260, 64), color=ROW_TEXT),
    ])
    return popup_root("GoalPopUp", size=(900, 480), children=[
        label("GoalTitle", (0, 190), (520, 52), "Goal"),
        widget("ContentCell", pos=(0, -10), size=(780, 300),
               comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=[locked, running]),
    ])


BIG_CELL_SIZE = (280, 160)


def big_upgrade_cell():
    """The template of the nine cells, at the first place of a 3 x 3 grid."""
    w, h = BIG_CELL_SIZE
    return widget("TableCellPanel", pos=(-(3 * w + 2 * 8) / 2 + w / 2, 170), size=BIG_CELL_SIZE,
                  comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=[
        picture("UpgradeImage", (-100, 36), (64, 64)),
        label("Title", (36, 52), (170, 30), color=ROW_TEXT),
        label("Subtitle", (36, 20), (170, 30), color=ROW_TEXT),
        widget("Slider", pos=(-40, -20), size=(170, 14), comps=[{"type": "Slider"}]),
        label("UpgradeLevel", (90, -20), (90, 28), color=ROW_TEXT),
        button("ActionButton", (0, -54), (250, 40), "Button", children=[
            picture("GemIcon", (-50, 0), (28, 28), "Gem"),
            label("UpgradePrice", (20, 0), (120, 30), color=PRICE_TEXT)]),
    ])


def big_upgrades_popup():
    return popup_root("BigUpgradesPopUp", [label("BigUpgradesTitle", (0, 282), (520, 52), "Big upgrades"),
                                           big_upgrade_cell()])


ACHIEVEMENT_CELL = (840, 112)


def achievement_cell():
    """The template the four achievement cells are copied from: the texts,
    the progress bar with its "3/5" label, the gem reward and the collect
    button, dimmed until the achievement is complete."""
    w, _ = ACHIEVEMENT_CELL
    left = -w / 2
    slider = {"type": "Slider", "fillColor": "#2ecc71", "backgroundColor": "#26282b55"}
    return widget("TableCellPanel", pos=(0, 174), size=ACHIEVEMENT_CELL,
                  comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=[
                      picture("Thumbnail", (left + 48, 0), (64, 64), "Trophy"),
                      label("Title", (-90, 30), (500, 36), color=ROW_TEXT),
                      label("Subtitle", (-90, -2), (500, 28), color=ROW_TEXT),
                      widget("Slider", pos=(-150, -36), size=(380, 18), comps=[slider]),
                      label("AchievementLevelLabel", (110, -36), (120, 26), color=ROW_TEXT),
                      picture("Gem", (190, 0), (36, 36), "Gem"),
                      label("NumberOfGems", (236, 0), (50, 36), color=ROW_TEXT),
                      button("ActionButton", (w / 2 - 80, 0), (130, 64), "Button", children=[
                          label("Collect", (0, 2), (110, 44), "Collect", PRICE_TEXT)])])


def achievements_popup():
    root = popup_root("AchievementsPopUp", [label("Header", (0, 270), (600, 56), "Achievements"), achievement_cell()])
    root["kind"] = "AchievementsPopUp"
    return root


def popups_canvas():
    """The pop-ups' layer, above the heads-up display, with their managers."""
    area = "./ScenarioPopUp/"
    info = area + "InfoPanel/"
    manager = {"type": "PopUpManager", **SHOW_UP, "tableViewsCurve": ease(0.0, 0.0, 1.0, 1.0),
               "scenarioPopUp": "./ScenarioPopUp", "spawnerPopUp": "./SpawnerPopUp", "queuePopUp": "./QueuePopUp",
               "scenarioTitleLabel": area + "ScenarioTitle", "leftLevelLabel": info + "LeftLevelLabel",
               "rightLevelLabel": info + "RightLevelLabel", "levelProgressSlider": info + "LevelProgress",
               "priceInfoLabel": info + "PriceInfo", "speedInfoLabel": info + "SpeedInfo",
               "capacityInfoLabel": info + "CapacityInfo", "queueInfoLabel": info + "QueueInfo",
               "scenarioThumbnailImage": info + "Thumbnail", "leftBtnImage": area + "LeftButton",
               "rightBtnImage": area + "RightButton", "infoPanel": info[:-1],
               "frequencyInfoSpawnerLabel": "./SpawnerPopUp/SpawnerInfo/FrequencyInfo",
               "capacityInfoSpawnerLabel": "./SpawnerPopUp/SpawnerInfo/SeatsInfo",
               "frequencySpawnerCell": "./SpawnerPopUp/FrequencyCell", "capacitySpawnerCell": "./SpawnerPopUp/SeatsCell"}
    director = {"type": "DirectorManager", **SHOW_UP, "directorPopUp": "./DirectorPopUp",
                "availableArrow": "Command Center/AvailableArrow"}
    return widget("PopUps", size=(1280, 720), comps=[
        {"type": "Canvas", **POPUP_REFERENCE, "sortingOrder": 20}, manager, director,
    ], children=[scenario_popup(), spawner_popup(), queue_popup(), director_popup(),
                 offline_popup(), goal_popup(), big_upgrades_popup(),
                 achievements_popup(),
                 settings_popup(), stats_popup()])



# --- settings and rating ---------------------------------------------------------
#
# The settings pop-up is a list of rows, each a title with its icon and one
# control on the right: a switch (two pictures, on first, off second), a
# button, or a choice (a button whose label shows the setting's value and
# steps to the next). A new option is one more line in SETTINGS_ROWS; the
# rows draw closer together as they grow in number, so the pop-up stays
# within POPUP_SIZE.

SETTINGS_ROW_SIZE = (760, 84)
SETTINGS_ROWS = [("Sound", "SoundOn", "switch", "SoundSwitch"), ("Vibration", "Vibration", "switch", "HapticSwitch"),
                 ("Numbers", "Coin", "choice", "NotationButton", "NotationRow"),
                 ("UI scale", "Settings", "choice", "UiScaleButton", "UiScaleRow"),
                 ("Contact us", "Settings", "button", "SupportButton"),
                 ("Copy save", "ArrowUp", "button", "CopySaveButton"),
                 ("Paste save", "ArrowRight", "button", "PasteSaveButton")]
SETTINGS_HEADER = 150
SETTINGS_FOOTER = 60  # the line that says what a copy or paste of the save did
SETTINGS_GAP = 16
# A button's word, when it is not "Open".
SETTINGS_BUTTON_WORDS = {"CopySaveButton": "Copy", "PasteSaveButton": "Paste"}
CONTACT_PAGE = "https://garrison-game.example.org/contact"
GAME_PAGE = "https://garrison-game.example.org/"


def on_off_switch(name, pos):
    """A toggle: a track with a knob at the right (on, green) or at the left
    (off, grey). The switch hides the picture it does not show, so the two
    knobs carry no children."""
    knob = lambda n, x, color: widget(n, pos=(x, 0), size=(52, 52),
                                      comps=[{"type": "Image", "sprite": "Button", "color": color}])
    return widget(name, pos=pos, size=(130, 60), comps=[{"type": "Image", "sprite": "Bar", "color": "#4a4f57"},
                                                        {"type": "Button"}, {"type": "OnOffSwitch"}],
                  children=[knob("On", 36, "#7bc96f"), knob("Off", -36, "#c9c9c9")])


def settings_row_height():
    """The rows' height: SETTINGS_ROW_SIZE's while they fit, less once they would not."""
    room = POPUP_SIZE[1] - SETTINGS_HEADER - SETTINGS_FOOTER
    return min(SETTINGS_ROW_SIZE[1], room / len(SETTINGS_ROWS) - SETTINGS_GAP)


def settings_row(k, top, title, icon, kind, control, name=None):
    w, h = SETTINGS_ROW_SIZE[0], settings_row_height()
    at = (w / 2 - 110, 0)
    if kind == "switch":
        widget_ = on_off_switch(control, at)
    else:
        caption = SETTINGS_BUTTON_WORDS.get(control, "Open") if kind == "button" else ""
        size = (150, 60) if kind == "button" else (200, 60)
        widget_ = button(control, (w / 2 - 135, 0) if kind == "choice" else at, size, "Button", children=[
            label("Label", (0, 0), (size[0] - 30, 44), caption, PRICE_TEXT)])
    # Lower rows keep their controls and icons inside them.
    fit = min(1.0, (h - 8) / 64)
    if fit < 1:
        widget_["scale"] = r3([fit, fit, 1])
    return widget(name or title.replace(" ", "") + "Row", pos=(0, top - h / 2 - k * (h + SETTINGS_GAP)),
                  size=(w, h), comps=[{"type": "Image", "sprite": "Panel", "color": ROW_PANEL}], children=[
                      picture("Icon", (-w / 2 + 56, 0), (r3([64 * fit])[0],) * 2, icon),
                      label("Title", (-w / 2 + 280, 0), (320, min(50, h - 10)), title, ROW_TEXT), widget_])


def settings_popup():
    """As tall as its rows need, within POPUP_SIZE. Under the rows, the line
    that says what a copy or paste of the save did, and the paste's
    confirmation over the rows."""
    h = settings_row_height()
    height = min(POPUP_SIZE[1], SETTINGS_HEADER + SETTINGS_FOOTER + len(SETTINGS_ROWS) * (h + SETTINGS_GAP))
    return popup_root("SettingsPopUp", size=(900, height), children=[
        label("SettingsTitle", (0, height / 2 - 50), (520, 52), "Settings"),
        *[settings_row(k, height / 2 - 92, *row) for k, row in enumerate(SETTINGS_ROWS)],
        label("SaveMessage", (0, -height / 2 + 30), (800, 30), color=WHITE), paste_confirm()])


def paste_confirm():
    """Asks before a pasted save replaces the base; hidden until a paste."""
    return widget("PasteConfirm", size=(760, 260), active=False,
                  comps=[{"type": "Image", "sprite": "Panel", "color": POPUP_PANEL[:7]}], children=[
                      label("Question", (0, 60), (680, 50), "Replace this base with the pasted one?"),
                      button("ConfirmButton", (-150, -50), (240, 70), "Button", children=[
                          label("Label", (0, 0), (200, 50), "Replace", PRICE_TEXT)]),
                      button("CancelButton", (150, -50), (240, 70), "Button", children=[
                          label("Label", (0, 0), (200, 50), "Cancel", PRICE_TEXT)])])


def settings():
    """The settings' owner; its audio source plays the music."""
    pop_up = "PopUps/SettingsPopUp/"
    return obj("Settings", comps=[
        {"type": "AudioSource", "clip": "Sounds/Music.ogg", "loop": True},
        {"type": "SettingsManager", **SHOW_UP, "settingPopUp": pop_up[:-1],
         "soundSwitch": pop_up + "SoundRow/SoundSwitch", "hapticSwitch": pop_up + "VibrationRow/HapticSwitch",
         "contactPageAddress": CONTACT_PAGE}])


# --- statistics ------------------------------------------------------------------
#
# The figures in a column on the left, the plot of the last hour on the
# right (money in gold, income a minute in green, with their scales under
# it), and under both the open areas' shares of the hour's income as bars,
# eight to a column.

STATS_LINES = ["TimePlayed", "Arrived", "Trained", "Graduated", "Earned", "BestIncome"]
STATS_MONEY = "#f1c40f"
STATS_INCOME = "#7bc96f"


def stats_bar(i):
    x, y = (-220 if i < 8 else 220), 72 - 24 * (i % 8)
    return widget(f"Bar{i}", pos=(x, y), size=(400, 22), active=False, children=[
        label("Name", (-120, 0), (150, 22), color=WHITE),
        picture("Back", (60, 0), (190, 16), color="#1b1e26", children=[
            widget("Fill", size=(190, 16), comps=[{"type": "Image", "color": STATS_INCOME}])]),
        label("Share", (180, 0), (50, 22), color=WHITE)])


def stats_popup():
    return popup_root("StatsPopUp", children=[
        label("StatsTitle", (0, 270), (520, 52), "Statistics"),
        *[label(f"{name}Label", (-220, 200 - 40 * k), (400, 32), color=WHITE) for k, name in enumerate(STATS_LINES)],
        widget("Plot", pos=(210, 110), size=(400, 220), comps=[
            {"type": "Image", "color": "#1b1e26"},
            {"type": "LinePlot", "colors": [STATS_MONEY, STATS_INCOME], "lineWidth": 3.0}]),
        label("MoneyScale", (210, -20), (400, 26), color=STATS_MONEY),
        label("IncomeScale", (210, -46), (400, 26), color=STATS_INCOME),
        label("SharesTitle", (0, -80), (600, 30), "Each area's share of the last hour's income"),
        widget("AreaBars", pos=(0, -180), size=(840, 200), children=[stats_bar(i) for i in range(16)])])


def statistics():
    """The statistics' owner."""
    pop_up = "PopUps/StatsPopUp/"
    labels = {f"{name[0].lower()}{name[1:]}Label": pop_up + f"{name}Label" for name in STATS_LINES}
    return obj("Statistics", comps=[
        {"type": "StatsManager", **SHOW_UP, "statsPopUp": pop_up[:-1], **labels, "plot": pop_up + "Plot",
         "moneyScaleLabel": pop_up + "MoneyScale", "incomeScaleLabel": pop_up + "IncomeScale",
         "areaBars": pop_up + "AreaBars"}])


def rate_prompt():
    """Its own layer above the pop-ups: a dimming overlay (first child,
    hidden) and a panel anchored to the bottom edge by its top, so it is out
    of view at y = 0 and in view at y = its height."""
    panel = widget("RatePanel", pos=(0, 0), size=(720, 320), anchors=([0.5, 0], [0.5, 0]),
                   comps=[{"type": "Image", "sprite": "Panel", "color": POPUP_PANEL}], children=[
                       picture("RateIcon", (0, 90), (80, 80), "Rate"),
                       label("RateTitle", (0, 20), (620, 50), "Enjoying Garrison?"),
                       label("RateText", (0, -26), (620, 34), "Tell other commanders what you think"),
                       button("RateButton", (-150, -104), (240, 70), "Button", children=[
                           label("Label", (0, 0), (200, 50), "Rate", PRICE_TEXT)]),
                       button("CloseButton", (150, -104), (240, 70), "Button", children=[
                           label("Label", (0, 0), (200, 50), "Not now", PRICE_TEXT)])])
    panel["components"][0]["pivot"] = [0.5, 1.0]
    overlay = widget("Overlay", size=(0, 0), anchors=STRETCH, active=False,
                     comps=[{"type": "Image", "color": "#00000099"}])
    return widget("RatePrompt", size=(1280, 720), comps=[{"type": "Canvas", "referenceHeight": 720.0,
                                                          "sortingOrder": 30}], children=[
        widget("RateAppPrompt", size=(0, 0), anchors=STRETCH, comps=[
            {"type": "RateAppManager", **SHOW_UP, "gamePageAddress": GAME_PAGE}], children=[overlay, panel])])


def services():
    """The outside services' owner; it outlives the scene. The keys are the
    deployment's (these are the desktop's placeholders)."""
    return obj("Services", comps=[
        {"type": "AdManager", "appKey": "0a1b2c3d", "attributionKey": "GARRISON0DESKTOP0PLACEHOLDER0KEY"},
        {"type": "GameCenter", "leaderboardID": "garrison.veterans"}])

# --- boosts --------------------------------------------------------------------
#
# The offer column runs down the left edge below the counters, the timer
# column down the right edge; each has an invisible guide whose six
# children are the slots. The boosts controller copies "BoostPanel" and
# "TimerPanel" into "BoostsPanel" and "TimersPanel" (named "0" to "5"),
# tints them and gives them their thumbnails. Its two pop-ups slide in like
# every other pop-up, over a dimming overlay.

BOOST_SLOTS = [(0, 240 - 92 * k) for k in range(6)]
BOOST_PANEL_SIZE = (150, 84)
BOOST_POPUP_SIZE = (640, 600)


def boost_column(name, guide, corner, template):
    """A column and its guide share one rectangle at a top corner of the screen."""
    x = 100 if corner[0] == 0 else -100
    place = {"pos": (x, -400), "size": (160, 560), "anchors": (corner, corner)}
    slots = widget(guide, **place, children=[widget(f"Slot {k}", pos=p, size=BOOST_PANEL_SIZE)
                                             for k, p in enumerate(BOOST_SLOTS)])
    return [slots, widget(name, **place, children=[template])]


def offer_panel():
    """The whole panel is its first child's button; the thumbnail sits on it."""
    return widget("BoostPanel", pos=BOOST_SLOTS[0], size=BOOST_PANEL_SIZE,
                  comps=[{"type": "Image", "sprite": "Panel"}], children=[
                      widget("Button", size=(0, 0), anchors=STRETCH,
                             comps=[{"type": "Image", "color": "#ffffff00"}, {"type": "Button"}],
                             children=[picture("Image", (-34, 0), (68, 68)),
                                       label("Tap", (40, 0), (60, 40), "!", PRICE_TEXT)])])


def timer_panel():
    """The second child reads the time left."""
    return widget("TimerPanel", pos=BOOST_SLOTS[0], size=BOOST_PANEL_SIZE,
                  comps=[{"type": "Image", "sprite": "Panel"}], children=[
                      picture("Image", (-40, 0), (60, 60)), label("Time", (30, 0), (80, 44), "", PRICE_TEXT)])


def watch_button(pos):
    """"Get" fills the button above a small margin once the controller has
    hidden its second child, the advertisement mark."""
    return button("WatchButton", pos, (300, 96), "Button", key="Enter", children=[
        widget("Label", size=(0, 0), anchors=STRETCH, comps=[{"type": "Text", "color": PRICE_TEXT, "text": "Watch"}]),
        picture("AdMark", (110, 0), (48, 48), "Star")])


def boost_popup():
    return popup_root("BoostPopUp", size=BOOST_POPUP_SIZE, children=[
        label("Title", (0, 230), (520, 64)),
        label("Subtitle", (0, 120), (560, 110)),
        picture("MoneyPanel", (0, 0), (380, 84), "Panel", ROW_PANEL, children=[
            picture("Coin", (-150, 0), (56, 56), "Coin"), label("MoneyLabel", (30, 0), (280, 60), "", ROW_TEXT)]),
        watch_button((0, -170))])


def offline_hours_popup():
    return popup_root("OfflineHoursPopUp", size=BOOST_POPUP_SIZE, children=[
        label("Title", (0, 230), (520, 64), "Offline Earnings"),
        label("Subtitle", (0, 120), (560, 110), "Watch an ad once every 24h to increase your offline earnings!"),
        widget("OfflineSlider", pos=(0, 0), size=(480, 36), comps=[{"type": "Slider"}]),
        watch_button((0, -170))])


def boosts_canvas():
    controller = {"type": "BoostsController", **SHOW_UP, "instaParticlesAnimation": "Free Pass Effect",
                  "examplePanel": "./OfferSlots", "exampleTimerPanel": "./TimerSlots", "popUp": "./BoostPopUp",
                  "offlineEarningPopUp": "./OfflineHoursPopUp", "overlayUp": "./Overlay"}
    return widget("Boosts", size=(1280, 720), comps=[{"type": "Canvas", "referenceHeight": 720.0, "referenceWidth": 720.0, "sortingOrder": 15},
                                                      controller], children=[
        *boost_column("BoostsPanel", "OfferSlots", [0, 1], offer_panel()),
        *boost_column("TimersPanel", "TimerSlots", [1, 1], timer_panel()),
        widget("Overlay", size=(0, 0), anchors=STRETCH, comps=[{"type": "Image", "color": "#0000007a"}]),
        boost_popup(),
        offline_hours_popup()])


def free_pass_effect():
    """Sparkles over the reception while the free pass runs."""
    return obj("Free Pass Effect", add(RECEPTION, [0, 5.0, 0]), active=False, comps=[
        particles(duration=1.5),
        {"type": "ParticleLook", "style": "sparks", "count": 90, "speed": 7.0, "spread": 40.0, "gravity": 3.0,
         "size": 0.6}])


def level_scene():
    return {"templates": list(TEMPLATES), "objects": [
        default_camera(),
        ground(),
        scenery(),
        navigation(),
        managers(),
        obstacles(),
        coordinator(),
        obj("Scenarios", children=[training_area(i) for i in range(len(AREAS))]),
        obj("Locked___scn", children=[closed_look(i) for i in range(len(AREAS))]),
        obj("OPEN", children=[open_look(i) for i in range(len(AREAS))]),
        reception(),
        airport(),
        graduation(),
        command_center(),
        gatehouse("Main Gate", EXIT, 0.0),
        gatehouse("West Gate", TURNED_AWAY_EXIT, 90.0),
        investor(),
        extra_soldiers(),
        patrols(),
        heads_up_display(),
        first_run_hint(),
        popups_canvas(),
        boosts_canvas(),
        free_pass_effect(),
        settings(),
        statistics(),
        rate_prompt(),
        services(),
    ]}


def loading_scene():
    canvas = widget("Canvas", size=(1280, 720), comps=[{"type": "Canvas", "referenceHeight": 720.0}], children=[
        widget("Background", size=(0, 0), anchors=STRETCH, comps=[{"type": "Image", "color": "#2f3a1f"}]),
        widget("Title", pos=(0, 120), size=(800, 120), comps=[{"type": "Text", "text": "GARRISON", "color": "#d4af37"}]),
        widget("LoadingImage", pos=(0, -80), size=(96, 96),
               comps=[{"type": "Image", "sprite": "Spinner", "color": "#d4af37"}, {"type": "LoadingImgRotate"}]),
        widget("LoadingText", pos=(0, -170), size=(400, 50), comps=[{"type": "Text", "text": "Loading...", "color": WHITE}]),
    ])
    return {"objects": [
        main_camera([0.0, 6.0, -14.0], [15.0, 0.0, 0.0]),
        obj("LoadingManager", comps=[{"type": "LoadingManager"}]),
        canvas,
        services(),
    ]}


# --- output ------------------------------------------------------------------


def dump(value, indent=0):
    """JSON with short values on one line, so a diff shows what changed."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) <= 120 or not isinstance(value, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    return "{\n" + ",\n".join(f"{inner}{json.dumps(k)}: {dump(v, indent + 2)}" for k, v in value.items()) + "\n" + pad + "}"


def outputs():
    files = {"scenes/LevelScene.json": level_scene(), "scenes/LoadingScene.json": loading_scene()}
    files.update({f"templates/{name}.json": build() for name, build in TEMPLATES.items()})
    return {path: dump(value) + "\n" for path, value in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--content", type=pathlib.Path, default=ROOT / "content", help="folder to write into")
    parser.add_argument("--check", action="store_true", help="only report whether the folder is up to date")
    args = parser.parse_args()
    stale = []
    for path, text in outputs().items():
        target = args.content / path
        if args.check:
            if not target.exists() or target.read_text() != text:
                stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
