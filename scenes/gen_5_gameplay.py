#!/usr/bin/env python3
"""Writes scenes/5_GamePlay.json, the mission scene with all five levels, and adds the assets it
uses to scenes/assets.json.

Run it after changing the layout below:   python3 scenes/gen_5_gameplay.py
Root objects of 5_GamePlay.json that this script does not make (the ads layer's facade and
loading screen, for instance) are kept as they are, after the generated ones.

World layout: +Y up, +Z forward, +X right; each level has its own stretch of ground, LEVEL_X
metres apart, and everything of a level sits under its root (inactive until set-up). The route of
each level is straight lines between its markers, with the tagged trigger volumes on those lines,
so that driving toward the active marker reaches them.
"""

import json
import os
import re

import gen_frontend_mission
import gen_presentation
import gen_stages

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "5_GamePlay.json")
ASSETS = os.path.join(HERE, "assets.json")

LEVEL_X = 500.0
GP = "GameplayController:Gameplay"  # binding target
PLAYER = "Truck:Player"

PAINTS = 4
# Where each level's trailer waits (its coupling anchor).
TRAILER_AT = [(0, 0, 70), (LEVEL_X, 0, 70), (2 * LEVEL_X, 0, 190), (3 * LEVEL_X, 0, 80), (4 * LEVEL_X, 0, 80)]


def strip_comments(text):
    out, i, n = [], 0, len(text)
    in_str = False
    while i < n:
        c = text[i]
        if in_str:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 2
                continue
            if c == '"':
                in_str = False
            i += 1
            continue
        if c == '"':
            in_str = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def obj(name, children=None, components=None, active=True, position=None, rotation=None, tag=None, volume=None,
        scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(float(v), 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(float(v), 3) for v in rotation]
    if scale is not None:
        o["scale"] = scale
    if volume is not None:
        o["volume"] = volume
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def bind(op, target=GP, arg=None):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, op, rect, target=GP, active=True, arg=None, children=None):
    return obj(name, active=active, children=children,
               components=[comp("Button", onClick=[bind(op, target, arg)], screenRect=rect), comp("Image")])


def rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


def trigger(name, tag, position, size=(10, 4, 6), rotation=None):
    return obj(name, tag=tag, position=position, rotation=rotation,
               volume={"box": list(size), "center": [0, size[1] / 2.0, 0], "trigger": True})


def cutscene(name, timeline, active=False, extra=None, position=(0, 0, 0)):
    comps = [comp("TimelinePlayer", timeline=timeline, playOnEnable=True)]
    if extra:
        comps += extra
    return obj(name, active=active, components=comps, position=position)


def marker(name, position, active):
    # An arrow floating over the place the player drives to.
    return obj(name, active=active, position=position, components=[comp("Image")])


def anchor(name, position, yaw=0.0):
    return obj(name, position=position, rotation=[0, yaw, 0])


# ---------------------------------------------------------------------------------------------
# Levels. Each returns the root object and the record of its level.


def start_area(ox, spawn, spawn_yaw, g_start, g_end, truck3):
    """The anchors every level opens with: the on-foot spawn, the truck's spot and its door zone,
    the coupling glide's two ends and the trailer's place (Man[0], Truck[0] to Truck[3])."""
    return [
        anchor("ManSpawn", spawn, spawn_yaw),
        anchor("Truck0", (ox, 0, 0)),
        door_zone((ox, 0, 0)),
        anchor("Truck1", (ox, 0, g_start)),
        anchor("Truck2", (ox, 0, g_end)),
        anchor("Truck3", truck3),
    ]


def coupling_points(z_trailer):
    """The trailer waits at z_trailer facing +Z; the truck glides back onto its drawbar.

    Trailer hitch 4 m ahead of its origin, truck tow point 3 m behind its own: the glide ends with
    the tow point on the hitch, and starts 11 m further on."""
    hitch = z_trailer + 4.0
    end = hitch + 3.0
    return end + 11.0, end  # glide start, glide end


def level_paths(L):
    root = "Level%d" % L
    return lambda name: "%s/%s" % (root, name)


def level0():
    L, ox = 0, 0 * LEVEL_X
    p = level_paths(L)
    z_tr = 70.0
    g_start, g_end = coupling_points(z_tr)
    drop = (ox - 60.0, 0, 170.0)
    children = [
        *start_area(ox, (ox - 12, 0, -6), 60, g_start, g_end, (ox, 0, z_tr)),
        cutscene("Opening", "Opening0"),
        cutscene("Coupling", "Coupling"),
        cutscene("Ending", "Ending"),
        marker("ToTrailer", (ox, 3, 60), True),
        marker("ToDrop", (drop[0], 3, drop[2]), False),
        trigger("CueLeft", "LeftTurn", (ox, 0, 25)),
        trigger("PickTrailer", "PickTrailer", (ox, 0, 55)),
        trigger("CueRight", "RightTurn", (ox - 30, 0, 125), rotation=[0, -36, 0]),
        trigger("Drop", "DropTrailer", drop, size=(14, 4, 14)),
        terminal_door("TerminalDoor", (ox - 8, 0, -3.5)),
    ]
    rec = {
        "Main_Level": "Level0",
        "Man": [p("ManSpawn")],
        "Truck": [p("Truck%d" % i) for i in range(4)],
        "Animation": [p("Opening"), p("Coupling"), p("Ending")],
        "Parking": [p("ToTrailer"), p("ToDrop")],
    }
    return obj("Level0", active=False, children=children), rec


def level1():
    L, ox = 1, 1 * LEVEL_X
    p = level_paths(L)
    z_tr = 70.0
    g_start, g_end = coupling_points(z_tr)
    load = (ox + 60.0, 0, 150.0)  # the loading place
    drop = (ox + 60.0, 0, 320.0)
    cars = []
    # The four cars to load wait beside the loading place; four parked cars appear after unloading.
    for i in range(8):
        cars.append(obj("Car%d" % i, position=(load[0] + 12, 0, load[2] - 12 + 6 * (i % 4)), rotation=[0, -90, 0],
                        components=[comp("RigidBody", kinematic=True)]))
    for i in range(8, 12):
        cars.append(obj("Car%d" % i, active=False, position=(drop[0] + 14, 0, drop[2] - 9 + 6 * (i - 8)),
                        components=[comp("RigidBody", kinematic=True)]))
    children = [
        *start_area(ox, (ox - 10, 0, -4), 70, g_start, g_end, (load[0], 0, load[2] - 10)),  # trailer at the loading cutscene
        anchor("Truck4", (load[0], 0, load[2] + 3)),  # truck at the loading cutscene
        anchor("Truck5", (load[0], 0, load[2] - 8)),  # trailer after the second car
        anchor("Truck6", (load[0], 0, load[2] + 5)),  # truck after the second car
        anchor("Truck7", (ox, 0, z_tr)),  # trailer at the coupling
        cutscene("Opening", "Opening1"),
        cutscene("Coupling", "Coupling"),
        cutscene("Ending", "Ending"),
        cutscene("LoadingIntro", "CarLoadingIntro"),
        cutscene("LoadCar1", "LoadCar"),
        cutscene("LoadCar2", "LoadCar"),
        cutscene("LoadCar3", "LoadCar"),
        cutscene("LoadCar4", "LoadCar"),
        obj("Ramp", components=[comp("Animator", enabled=False)]),
        cutscene("Final", "Final1"),
        marker("ToTrailer", (ox, 3, 60), True),
        marker("ToDrop", (drop[0], 3, drop[2]), False),
        marker("ToLoading", (load[0], 3, load[2]), False),
        marker("ToRamp", (load[0], 3, load[2] - 16), False),
        marker("AtDrop", (drop[0], 3, drop[2] + 8), False),
        marker("Unused5", (drop[0], 3, drop[2]), False),
        marker("Unloaded5", (drop[0] + 14, 3, drop[2] - 9), False),
        marker("Unloaded6", (drop[0] + 14, 3, drop[2] - 3), False),
        marker("Unloaded7", (drop[0] + 14, 3, drop[2] + 3), False),
        marker("RampFirst", (load[0], 3, load[2] - 14), True),
        marker("RampSecond", (load[0], 3, load[2] - 12), False),
        trigger("CueRight", "RightTurn", (ox, 0, 30)),
        trigger("PickTrailer", "PickTrailer", (ox, 0, 55)),
        trigger("CueLeft", "LeftTurn", (ox + 30, 0, 114), rotation=[0, 36, 0]),
        trigger("LoadingPlace", "Other Animation", load, size=(12, 4, 8), rotation=[0, 36, 0]),
        trigger("Drop", "DropTrailer", drop, size=(14, 4, 14)),
        obj("Cars", children=cars),
    ]
    parking = ["ToTrailer", "ToDrop", "ToLoading", "ToRamp", "AtDrop", "Unused5", "Unloaded5", "Unloaded6",
               "Unloaded7", "RampFirst", "RampSecond"]
    rec = {
        "Main_Level": "Level1",
        "Man": [p("ManSpawn")],
        "Truck": [p("Truck%d" % i) for i in range(8)],
        "Animation": [p(n) for n in ["Opening", "Coupling", "Ending", "LoadingIntro", "LoadCar1", "LoadCar2",
                                     "LoadCar3", "LoadCar4", "Ramp", "Final"]],
        "Parking": [p(n) for n in parking],
    }
    return obj("Level1", active=False, children=children), rec


def level2():
    L, ox = 2, 2 * LEVEL_X
    p = level_paths(L)
    garage = (ox, 0, 80.0)
    z_tr = 190.0
    g_start, g_end = coupling_points(z_tr)
    drop = (ox + 50.0, 0, 300.0)
    children = [
        *start_area(ox, (ox - 10, 0, -5), 60, g_start, g_end, (ox, 0, garage[2] + 25)),  # out of the garage
        anchor("Truck4", (ox, 0, z_tr)),  # trailer at the coupling
        cutscene("Opening", "Opening2"),
        cutscene("Coupling", "Coupling"),
        cutscene("Ending", "Ending"),
        cutscene("Wash", "Wash", position=garage),
        cutscene("Paint", "Paint", position=garage),
        cutscene("PaintResult", "PaintResult", position=garage),
        cutscene("Rims", "Rims", position=garage),
        marker("ToTrailer", (ox, 3, z_tr - 10), False),
        marker("ToDrop", (drop[0], 3, drop[2]), False),
        marker("AtTruck", (ox - 2.5, 3, 1), True),
        marker("ToGarage", (garage[0], 3, garage[2]), False),
        trigger("CueLeft", "LeftTurn", (ox, 0, 40)),
        trigger("Garage", "Other Animation", garage, size=(10, 4, 6)),
        trigger("PickTrailer", "PickTrailer", (ox, 0, z_tr - 15)),
        trigger("Drop", "DropTrailer", drop, size=(14, 4, 14)),
    ]
    rec = {
        "Main_Level": "Level2",
        "Man": [p("ManSpawn")],
        "Truck": [p("Truck%d" % i) for i in range(5)],
        "Animation": [p(n) for n in ["Opening", "Coupling", "Ending", "Wash", "Paint", "PaintResult", "Rims"]],
        "Parking": [p(n) for n in ["ToTrailer", "ToDrop", "AtTruck", "ToGarage"]],
    }
    return obj("Level2", active=False, children=children), rec


def station_level(L, station_anim):
    ox = L * LEVEL_X
    p = level_paths(L)
    z_tr = 80.0
    g_start, g_end = coupling_points(z_tr)
    drop = (ox - 40.0, 0, 260.0)
    children = [
        *start_area(ox, (ox - 10, 0, -5), 60, g_start, g_end, (ox, 0, z_tr)),
        cutscene("Opening", "Opening%d" % L),
        cutscene("Coupling", "Coupling"),
        cutscene("Ending", "Ending"),
    ]
    anims = ["Opening", "Coupling", "Ending"]
    if station_anim:
        children.append(cutscene(station_anim, "Station", position=(ox, 0, g_end)))
        anims.append(station_anim)
    children += [
        marker("ToTrailer", (ox, 3, z_tr - 10), True),
        marker("ToDrop", (drop[0], 3, drop[2]), False),
        trigger("CueLeft", "LeftTurn", (ox, 0, 35)),
        trigger("PickTrailer", "PickTrailer", (ox, 0, z_tr - 15)),
        trigger("Drop", "DropTrailer", drop, size=(14, 4, 14)),
    ]
    name = "Level%d" % L
    rec = {
        "Main_Level": name,
        "Man": [p("ManSpawn")],
        "Truck": [p("Truck%d" % i) for i in range(4)],
        "Animation": [p(n) for n in anims],
        "Parking": [p("ToTrailer"), p("ToDrop")],
    }
    return obj(name, active=False, children=children), rec


def door_zone(spawn):
    # Beside the parked vehicle's door. Not a child of the vehicle: a volume on the vehicle's body
    # would report the route's volumes to it a second time.
    return obj("DoorZone", tag="Door", position=(spawn[0] - 2.6, 0, spawn[2] + 1.0),
               volume={"box": [2.5, 3, 3], "center": [0, 1.5, 0], "trigger": True})


def terminal_door(name, position):
    return obj(name, position=position, volume={"box": [3, 3, 2], "center": [0, 1.5, 0], "trigger": True},
               components=[comp("terminalDoor", Door="Level0/" + name + ":Animator"),
                           comp("Animator"), comp("AudioSource", clip="DoorSound")])


# ---------------------------------------------------------------------------------------------
# Shared objects


def truck():
    return obj("Truck", tag="Truck", volume={"box": [2.6, 3.2, 8.0], "center": [0, 1.6, 0], "trigger": False},
               components=[
                   comp("RigidBody"),
                   comp("Car"),
                   comp("Player",
                        intriorCamera="Truck/CabCamera",
                        body="Truck/Body",
                        Light="Truck/Lights",
                        Man="Truck/Driver",
                        start="Truck/EngineStart:TimelinePlayer",
                        forsteering="Truck/Driver/SteeringHands:IKRig",
                        Forengine="Truck/Driver/EngineHand:IKRig",
                        ForEngine="EngineButton",
                        Forbody="TruckBody",
                        notEffect=["BodyPreview0", "BodyPreview1"],
                        Engine=["EngineOff", "EngineOn"],
                        dust=["PaintDust%d" % i for i in range(PAINTS)],
                        ChaneTexture=["Paint%d" % i for i in range(PAINTS)],
                        control=1),
               ],
               children=[
                   obj("CabCamera", active=False, position=(-0.5, 2.4, 2.5), components=[comp("Camera")]),
                   obj("Body", components=[comp("Animator", enabled=False), comp("Renderer", materials=["TruckBody"])]),
                   obj("Lights", active=False, components=[comp("Light")]),
                   obj("Driver", active=False, position=(-0.5, 1.4, 2.5), children=[
                       obj("SteeringHands", components=[
                           comp("IKRig", leftHand={"bone": "Truck/Driver/LeftHand", "target": "Truck/Wheel/LeftGrip"},
                                rightHand={"bone": "Truck/Driver/RightHand",
                                           "target": "Truck/Wheel/RightGrip"}),
                           comp("EffectMan", IK="Truck/Driver/SteeringHands:IKRig", left=True, Right=True,
                                weights=1.0, weightr=1.0)]),
                       obj("EngineHand", active=False, components=[
                           comp("IKRig", rightHand={"bone": "Truck/Driver/RightHand",
                                                    "target": "Truck/EngineStart"}),
                           comp("EffectMan", IK="Truck/Driver/EngineHand:IKRig", Right=True, weights=1.0,
                                weightr=0.6)]),
                       obj("LeftHand", position=(-0.3, 0.2, 0.3)),
                       obj("RightHand", position=(0.3, 0.2, 0.3)),
                   ]),
                   obj("Wheel", position=(-0.5, 1.7, 3.1), children=[
                       obj("LeftGrip", position=(-0.2, 0, 0)), obj("RightGrip", position=(0.2, 0, 0))]),
                   obj("EngineStart", position=(0.1, 1.5, 3.2), components=[comp("TimelinePlayer", timeline="EngineStart")]),
                   obj("DoorParticles", position=(-1.6, 1.0, 1.0), components=[comp("Image")]),
               ])


def cameras():
    return [
        obj("ChaseCamera", components=[comp("ChaseCamera", car="Truck:Car"), comp("Camera", farClip=1500),
                                       comp("AudioListener")]),
        obj("Listener", components=[comp("AudioListener")]),
    ]


def on_foot():
    return [
        obj("OnFoot", tag="Player", volume={"box": [0.8, 1.8, 0.8], "center": [0, 0.9, 0], "trigger": False},
            components=[comp("RigidBody"), comp("OnFootCharacter", view="OnFootCamera"),
                        comp("Man", animator="OnFoot:Animator"), comp("Animator")]),
        obj("OnFootCamera", components=[comp("OnFootCamera", target="OnFoot"), comp("Camera")]),
    ]


def canvas():
    W, H = 1920, 1080
    speed = []
    for i in range(3):
        speed.append(button("SpeedX%d" % (i + 1), "x%d" % (i + 1), rect(40 + 110 * i, 900, 100, 60)))
    indicators = [obj("SpeedIndicator%d" % (i + 1), active=(i == 1), components=[comp("Image")]) for i in range(3)]
    return obj("Canvas", children=[
        obj("MissionCanvas", children=[
            obj("Instruction", active=False, components=[comp("Image")], children=[
                obj("InstructionText", components=[comp("Text", text="")])]),
            button("PauseButton", "Pause", rect(W - 130, H - 130, 100, 100)),
            button("CameraButton", "CameraChange", rect(W - 130, H - 260, 100, 100)),
            obj("Speed", children=speed + indicators),
        ]),
        # Over the opening cutscene, while the mission canvas is still hidden.
        button("Skip", "rewardSkip", rect(W - 260, H - 140, 220, 90), active=False),
        obj("OnFootControls", children=[
            obj("Joystick", components=[comp("Image")]),
            obj("Aim", components=[comp("Image")]),
        ]),
        button("BoardButton", "Man_Setting", rect(W - 300, 300, 200, 200), active=False),
        obj("VehicleCanvas", active=False, children=[
            button("EngineStartButton", "Enginestart", rect(W / 2 - 120, 120, 240, 120), target=PLAYER),
            button("ControlSwitch", "SwitchControl", rect(40, H - 260, 120, 100), target=PLAYER),
        ]),
        obj("DrivingUi", active=False, children=[
            obj("GasPedal", components=[comp("Image")]),
            obj("BrakePedal", components=[comp("Image")]),
            obj("SteeringWheel", components=[comp("Image")]),
            obj("LeftButton", components=[comp("Image")]),
            obj("RightButton", components=[comp("Image")]),
        ]),
        obj("DragHint", active=False, components=[comp("Image")]),
        obj("ArrowBrake", active=False, components=[comp("Image")]),
        obj("CraneControl", active=False, children=[
            obj("CranePanel1", children=[
                obj("CraneSlider", components=[comp("Slider", minValue=0, maxValue=2, value=0,
                                                    screenRect=rect(100, 200, 500, 60))])]),
            obj("CranePanel2", active=False, children=[
                obj("CraneSlider2", components=[comp("Slider", minValue=0, maxValue=2, value=0,
                                                     screenRect=rect(100, 300, 500, 60))])]),
        ]),
        obj("SandControl", active=False, components=[comp("Image")]),
        obj("Garage", children=[
            obj("PaintHighlights", children=[obj("Paint%d" % i, active=False, components=[comp("Image")])
                                             for i in range(PAINTS)]),
            obj("RimHighlights", children=[obj("Rim%d" % i, active=False, components=[comp("Image")])
                                           for i in range(3)]),
        ]),
        obj("PausePanel", active=False, children=[
            button("Resume", "Resume", rect(W / 2 - 150, 600, 300, 100)),
            button("Home", "Home", rect(W / 2 - 150, 480, 300, 100)),
            button("Restart", "Restart", rect(W / 2 - 150, 360, 300, 100)),
            obj("SoundSlider", components=[comp("Slider", minValue=0, maxValue=1, value=1,
                                                onValueChanged=[bind("Sound")],
                                                screenRect=rect(W / 2 - 250, 250, 500, 60))]),
            obj("MusicSlider", components=[comp("Slider", minValue=0, maxValue=1, value=1,
                                                onValueChanged=[bind("Muisc")],
                                                screenRect=rect(W / 2 - 250, 160, 500, 60))]),
        ]),
        obj("VictoryPanel", active=False, components=[comp("Image")]),
        obj("CompletePanel", active=False, children=[
            button("Next", "Next", rect(W / 2 + 200, 300, 300, 110)),
            button("Restart", "Restart", rect(W / 2 - 150, 300, 300, 110)),
            button("Home", "Home", rect(W / 2 - 500, 300, 300, 110)),
        ]),
        obj("LoadingPanel", active=False, components=[comp("Image")]),
    ])


def world_props():
    agents = []
    # A few cars and pedestrians doing their rounds by each level's roads. They are listed
    # switched off: the level's ground switches its own on (level_traffic), so only the traffic of
    # the level being played walks.
    for L in range(5):
        ox = L * LEVEL_X
        wp = "Traffic/Level%dLoop" % L
        agents.append(obj("Level%dLoop" % L, children=[
            obj("W0", position=(ox + 40, 0, -20)), obj("W1", position=(ox + 40, 0, 200)),
            obj("W2", position=(ox + 80, 0, 200)), obj("W3", position=(ox + 80, 0, -20))]))
        loop = [wp + "/W%d" % i for i in range(4)]
        agents.append(obj("Level%dCar" % L, position=(ox + 40, 0, -20),
                          components=[comp("TrafficAgent", waypoints=loop, speed=9.0, next=1, enabled=False)]))
        agents.append(obj("Level%dWalker" % L, position=(ox + 80, 0, 200),
                          components=[comp("TrafficAgent", waypoints=loop, speed=1.4, next=3, enabled=False)]))
    audio = [obj("Cue%d" % i, components=[comp("AudioSource", clip="Cue%d" % i)]) for i in range(9)]
    trailers = []
    for L in range(5):
        trailers.append(obj("Trailer%d" % L, active=False, tag="Trailer", position=TRAILER_AT[L],
                            volume={"box": [2.6, 3.5, 12], "center": [0, 1.75, 0], "trigger": False},
                            components=[comp("RigidBody"), comp("Trailer")]))
    return [
        obj("Traffic", components=[comp("TrafficRoot")], children=agents),
        obj("Minimap", components=[comp("Minimap", tracked="Truck", marker="Minimap/TruckIcon")],
            children=[obj("TruckIcon", components=[comp("Image")])]),
        obj("Cylinder", active=False),
        obj("Music", components=[comp("AudioSource", clip="BGMusic", loop=True, playOnEnable=True, volume=1.0)]),
        obj("Audio", children=audio),
        obj("Trailers", children=trailers),
    ]


def level_traffic(levels):
    """Each level's root switches on the traffic of its roads while the level is played."""
    for L, root in enumerate(levels):
        agents = ["Traffic/Level%d%s:TrafficAgent" % (L, kind) for kind in ("Car", "Walker")]
        root.setdefault("components", []).append(comp("TrafficArea", agents=agents))


def gameplay_controller(levels):
    return obj("GameplayController", position=(0, 0, -400), components=[comp("Gameplay",
        AllLevel=levels,
        Truck={"Main_Player": "Truck", "ChaseCamera": "ChaseCamera:ChaseCamera", "canves": "Canvas/VehicleCanvas",
               "Ui": "Canvas/DrivingUi", "Drag": ["Canvas/DragHint"]},
        Man={"Main_Player": "OnFoot", "Ui": "Canvas/OnFootControls", "Camera": "OnFootCamera"},
        Other={
            "Canves": "Canvas/MissionCanvas",
            "Door": "Canvas/BoardButton",
            "DoorParticles": "Truck/DoorParticles",
            "Instruction": "Canvas/MissionCanvas/Instruction",
            "listner": "Listener",
            "Skip": "Canvas/Skip",
            "Traffic": "Traffic",
            "Map": "Minimap",
            "cranecontrol": "Canvas/CraneControl",
            "cylinder": "Cylinder",
            "Sandcontrol": "Canvas/SandControl",
            "Pause": "Canvas/PausePanel",
            "Complete": "Canvas/CompletePanel",
            "Victory": "Canvas/VictoryPanel",
            "loading": "Canvas/LoadingPanel",
            "arrowbrake": "Canvas/ArrowBrake",
            "InstructionText": "Canvas/MissionCanvas/Instruction/InstructionText:Text",
            "Sound": "Canvas/PausePanel/SoundSlider:Slider",
            "Music": "Canvas/PausePanel/MusicSlider:Slider",
            "BG": "Music:AudioSource",
            "dusttex": "DustLook",
            "cleantex": "CleanLook",
            "Trailer": ["Trailers/Trailer%d" % L for L in range(5)],
            "Cars": ["Level1/Cars/Car%d" % i for i in range(12)],
            "Bodytexture": ["Canvas/Garage/PaintHighlights/Paint%d" % i for i in range(PAINTS)],
            "Wheel": ["Canvas/Garage/RimHighlights/Rim%d" % i for i in range(3)],
            "Slidres": ["Canvas/CraneControl/CranePanel1", "Canvas/CraneControl/CranePanel2"],
            "speedxx": ["Canvas/MissionCanvas/Speed/SpeedIndicator%d" % i for i in range(1, 4)],
            "audio": ["Audio/Cue%d:AudioSource" % i for i in range(9)],
        },
        Enter=False, ForLevel=False, Level=0)])


# ---------------------------------------------------------------------------------------------
# Assets

def texture(name, color):
    return {"kind": "Texture", "name": name, "width": 4, "height": 4, "color": color}


def mission_assets():
    paints = [[0.85, 0.1, 0.1, 1], [0.1, 0.3, 0.85, 1], [0.95, 0.8, 0.1, 1], [0.15, 0.15, 0.15, 1]]
    a = [{"kind": "Shader", "name": "Standard"}]
    for i, c in enumerate(paints):
        a.append(texture("Paint%d" % i, c))
        a.append(texture("PaintDust%d" % i, [round(v * 0.55 + 0.2, 3) for v in c[:3]] + [1]))
    a.append(texture("EngineOff", [0.3, 0.3, 0.3, 1]))
    a.append(texture("EngineOn", [0.1, 0.9, 0.2, 1]))
    for m in ["TruckBody", "EngineButton", "BodyPreview0", "BodyPreview1", "DustLook", "CleanLook"]:
        a.append({"kind": "Material", "name": m, "shader": "Standard"})
    clips = {"Cue0": 2.5, "Cue1": 1.2, "Cue2": 1.5, "Cue3": 2.0, "Cue4": 1.0, "Cue5": 1.0, "Cue6": 2.0,
             "Cue7": 1.8, "Cue8": 1.8, "BGMusic": 120.0, "DoorSound": 1.4}
    for n, length in clips.items():
        a.append({"kind": "AudioClip", "name": n, "length": length})
    timelines = {"Opening0": 9.9, "Opening1": 41.0, "Opening2": 19.0, "Opening3": 14.0, "Opening4": 12.0,
                 "Coupling": 6.1, "Ending": 10.0, "EngineStart": 1.0, "CarLoadingIntro": 3.0, "LoadCar": 3.0,
                 "Final1": 10.0, "Wash": 6.0, "Paint": 6.0, "PaintResult": 9.5, "Rims": 9.5, "Station": 8.0}
    for n, d in timelines.items():
        a.append({"kind": "Timeline", "name": n, "duration": d})
    return a


def merge_assets():
    with open(ASSETS) as f:
        text = f.read()
    header = re.match(r"(\s*//[^\n]*\n)*", text).group(0)
    doc = json.loads(strip_comments(text))
    have = {(e["kind"], e["name"]) for e in doc["assets"]}
    added = [e for e in mission_assets() + gen_presentation.assets() if (e["kind"], e["name"]) not in have]
    if not added:
        return 0
    # Shaders and textures before the materials that name them.
    order = {"Shader": 0, "Texture": 1, "RenderTexture": 1}
    shaders_textures = [e for e in added if e["kind"] in order]
    rest = [e for e in added if e["kind"] not in order]
    first_material = next((i for i, e in enumerate(doc["assets"]) if e["kind"] == "Material"), len(doc["assets"]))
    doc["assets"][first_material:first_material] = shaders_textures
    doc["assets"] += rest
    with open(ASSETS, "w") as f:
        f.write(header)
        f.write(format_assets(doc))
    return len(added)


def format_assets(doc):
    lines = ["{", '  "assets": [']
    for i, e in enumerate(doc["assets"]):
        sep = "," if i + 1 < len(doc["assets"]) else ""
        lines.append("    " + json.dumps(e) + sep)
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    l0, r0 = level0()
    l1, r1 = level1()
    l2, r2 = level2()
    l3, r3 = station_level(3, "CraneStation")
    l4, r4 = station_level(4, None)
    level_traffic([l0, l1, l2, l3, l4])
    generated = [truck(), gameplay_controller([r0, r1, r2, r3, r4])] + cameras() + on_foot() + [canvas()] \
        + world_props() + [l0, l1, l2, l3, l4]
    gen_stages.apply(generated)
    generated = gen_frontend_mission.add(generated)
    gen_presentation.extend(generated, LEVEL_X)
    names = {o["name"] for o in generated}
    kept = []
    if os.path.exists(SCENE):
        with open(SCENE) as f:
            old = json.loads(strip_comments(f.read()))
        kept = [o for o in old.get("objects", []) if o["name"] not in names and o["name"] != "Main Camera"]
    doc = {"objects": generated + kept}
    with open(SCENE, "w") as f:
        f.write("// Scene 5_GamePlay: the mission, all five levels. Made by gen_5_gameplay.py; objects it does not\n")
        f.write("// make are kept when it runs again.\n")
        f.write(json.dumps(doc, indent=1))
        f.write("\n")
    print("5_GamePlay.json: %d generated roots, %d kept; %d assets added" % (len(generated), len(kept), merge_assets()))


if __name__ == "__main__":
    main()
