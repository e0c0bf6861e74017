"""The middle stages of the mission scene: level 1's car carrier, level 2's garage, the crane and
excavator stations of levels 3 and 4, and the small props (slow motion, traffic cues, gauge).

gen_5_gameplay.py calls apply(generated) with its root objects before it writes the scene; this
module adds its objects under those roots and fills in the parts of the level records it owns.

Car carrier: the loading cars wait in a column behind the trailer and drive up its ramp; the
trailer carries the ramp markers, the volumes each car enters once ("EnterTrailer", rear to
front, so that each car reaches its own first) and the four cars to unload. The unloading place
(`Parking[4]`, shown at the drop) is on the trailer too, behind its ramp, with one
"ExitTrailer" volume per car, nearest first.

Stations: each machine turns on a `rotation` follower (the swing slider) and raises its grab on a
`SmoothPositionControl` (the hoist or arm slider). The grab, a small trigger sphere, reaches the
pick-up and drop volumes only when the sliders put it there.
"""

import math

LEVEL_X = 500.0
GP = "GameplayController:Gameplay"
RIMS = 3
PAINTS = 4
WHEELS = [("FrontLeft", (-1.2, 0.5, 2.6)), ("FrontRight", (1.2, 0.5, 2.6)),
          ("RearLeft", (-1.2, 0.5, -2.4)), ("RearRight", (1.2, 0.5, -2.4))]
W, H = 1920, 1080


def _obj(name, children=None, components=None, active=True, position=None, rotation=None, tag=None, volume=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(float(v), 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(float(v), 3) for v in rotation]
    if volume is not None:
        o["volume"] = volume
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def _comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def _rect(x, y, w, h):
    return {"x": x, "y": y, "width": w, "height": h}


def _button(name, op, rect, arg=None, active=True, target=GP):
    b = {"target": target, "op": op}
    if arg is not None:
        b["arg"] = arg
    return _obj(name, active=active, components=[_comp("Button", onClick=[b], screenRect=rect), _comp("Image")])


def _slider(name, lo, hi, value, rect):
    return _obj(name, components=[_comp("Slider", minValue=lo, maxValue=hi, value=value, screenRect=rect)])


def _box(size, center=(0, 0, 0), trigger=True):
    return {"box": list(size), "center": list(center), "trigger": trigger}


def _marker(name, position, active):
    return _obj(name, active=active, position=position, components=[_comp("Image")])


def _root(generated, name):
    return next(o for o in generated if o["name"] == name)


def _child(o, name):
    return next(c for c in o.get("children", []) if c["name"] == name)


def _take(o, name):
    c = _child(o, name)
    o["children"].remove(c)
    return c


def _component(o, type_):
    return next(c for c in o.get("components", []) if c["type"] == type_)


def _sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


# ---------------------------------------------------------------------------------------------
# The truck's rims


def truck_wheels(truck):
    """Rim models on every wheel of the truck, one per rim, rim 0 shown; a dust puff per wheel."""
    wheels, records = [], []
    for name, pos in WHEELS:
        rims = [_obj("Rim%d" % r, active=(r == 0), components=[_comp("Image")]) for r in range(RIMS)]
        wheels.append(_obj(name, position=pos, children=rims + [_obj("Particles", components=[_comp("Image")])]))
        base = "Truck/Wheels/" + name
        records.append({"Wheels": [base + "/Rim%d" % r for r in range(RIMS)], "Particles": base + "/Particles"})
    truck.setdefault("children", []).append(_obj("Wheels", children=wheels))
    truck["components"].append(_comp("WheelChange", Wheel=records))


# ---------------------------------------------------------------------------------------------
# Level 1: the car carrier

LOAD = (LEVEL_X + 60.0, 0.0, 150.0)            # the loading place
TRAILER1 = (LOAD[0], 0.0, LOAD[2] - 4.0)        # the trailer behind the truck parked at Truck[4]
ENTRY_Z = [-5.0, -2.0, 1.0, 4.0]                # on the trailer, rear to front
WAIT_Z = [-13.0, -17.5, -22.0, -26.5]           # the loading cars, behind the ramp
SLOT_Z = [-4.5, -1.0, 2.5, 6.0]                 # the cars to unload, facing the ramp
UNLOAD_AT = -30.0                               # the unloading place, behind the ramp
EXIT_Z = [-8.0, -10.0, -12.0, -14.0]            # each unloading car's first volume


def trailer_car(name, position, yaw, kinematic, distance, height, pitch, active=True):
    return _obj(name, active=active, tag="Car", position=position, rotation=[0, yaw, 0],
                volume=_box((1.8, 1.5, 2.8), (0, 0.75, 0), trigger=False),
                components=[_comp("RigidBody", kinematic=kinematic),
                            _comp("Car", enabled=False, maxSpeed=30, engineTorque=140),
                            _comp("Level2Cars", enabled=False, Distance=distance, Hight=height, PitchAngle=pitch)])


def level1(generated, record, other):
    root = _root(generated, "Level1")
    trailer = _child(_root(generated, "Trailers"), "Trailer1")
    anchors = {"Truck3": TRAILER1, "Truck4": (LOAD[0], 0, LOAD[2] + 3.0),
               "Truck5": (LOAD[0], 0, TRAILER1[2] + 0.5), "Truck6": (LOAD[0], 0, LOAD[2] + 3.5)}
    for name, pos in anchors.items():
        a = _child(root, name)
        a["position"] = [round(v, 3) for v in pos]
        a["rotation"] = [0, 0, 0]

    # The markers that belong to the trailer move onto it.
    on_trailer = {"ToRamp": (0, 3, 10), "RampFirst": (0, 3, 10.5), "RampSecond": (0, 3, 11)}
    for name, pos in on_trailer.items():
        m = _take(root, name)
        m["position"] = list(pos)
        trailer.setdefault("children", []).append(m)
    _take(root, "AtDrop")
    exits = [_obj("Exit%d" % (i + 4), tag="ExitTrailer", position=(0, 0, z - UNLOAD_AT),
                  volume=_box((3, 3, 0.3), (0, 1.5, 0))) for i, z in enumerate(EXIT_Z)]
    trailer["children"].append(_obj("AtDrop", active=False, position=(0, 0, UNLOAD_AT), components=[_comp("Image")],
                                    children=exits))
    trailer["children"] += [_obj("Enter%d" % i, tag="EnterTrailer", position=(0, 0, z),
                                 volume=_box((3, 3, 0.3), (0, 1.5, 0))) for i, z in enumerate(ENTRY_Z)]
    trailer["children"].append(_obj("RampFoot", tag="cameravalue", position=(0, 0, -8.5),
                                    volume=_box((3, 3, 1.0), (0, 1.5, 0))))
    # The cars to unload ride on the trailer, facing its ramp; the first is free to drive.
    for i, z in enumerate(SLOT_Z):
        trailer["children"].append(trailer_car("Car%d" % (i + 4), (0, 0, z), 180, i > 0, 7.5, 2.6, 6.0))

    cars = _child(root, "Cars")
    cars["children"] = [c for c in cars["children"] if c["name"] not in ["Car%d" % i for i in range(8)]]
    for i, z in enumerate(WAIT_Z):
        cars["children"].insert(i, trailer_car("Car%d" % i, (TRAILER1[0], 0, TRAILER1[2] + z), 0, False, 7.5, 2.6, 6.0))

    def trailer_path(n):
        return "Trailers/Trailer1/" + n
    parking = record["Parking"]
    for idx, name in [(3, "ToRamp"), (9, "RampFirst"), (10, "RampSecond")]:
        parking[idx] = trailer_path(name)
    parking[4] = trailer_path("AtDrop")
    other["Cars"] = ["Level1/Cars/Car%d" % i for i in range(4)] + [trailer_path("Car%d" % i) for i in range(4, 8)] \
        + ["Level1/Cars/Car%d" % i for i in range(8, 12)]

    # A slow moment as the last car rolls onto the trailer, and one in the final cutscene.
    _slowmo(_child(root, "LoadCar4"), "Level1/LoadCar4:TimelinePlayer", 1.0)
    _slowmo(_child(root, "Final"), "Level1/Final:TimelinePlayer", 2.0)


def _slowmo(o, director, at):
    o["components"].append(_comp("Slowmo", playableDirector=director, slowmoTime=at, slowmoFactor=0.5))


# ---------------------------------------------------------------------------------------------
# Level 2: the garage


def level2(generated, record):
    root = _root(generated, "Level2")
    wash, paint, result = _child(root, "Wash"), _child(root, "Paint"), _child(root, "PaintResult")
    wash["children"] = [_button("WashButton", "Wash", _rect(W / 2 - 150, 150, 300, 110))]
    paint["children"] = [_button("Paint%dButton" % i, "BodeTexture", _rect(300 + 220 * i, 150, 200, 110), arg=i)
                         for i in range(PAINTS)] + [_button("ConfirmPaint", "ColorSave", _rect(W - 400, 150, 300, 110))]
    result["children"] = [_button("Rim%dButton" % i, "Wheel", _rect(300 + 220 * i, 150, 200, 110), arg=i)
                          for i in range(RIMS)] + [_button("ConfirmRims", "AfterRim", _rect(W - 400, 150, 300, 110))]
    _slowmo(_child(root, "Ending"), "Level2/Ending:TimelinePlayer", 3.0)


# ---------------------------------------------------------------------------------------------
# Levels 3 and 4: the stations


def _yaw_to(origin, point):
    d = _sub(point, origin)
    return math.degrees(math.atan2(d[0], d[2]))


def _around(origin, yaw, radius, y=0.0):
    r = math.radians(yaw)
    return (origin[0] + radius * math.sin(r), y, origin[2] + radius * math.cos(r))


CRANE_RADIUS, CRANE_TOP = 12.0, 10.0
CRANE_SWING = (-110.0, 60.0)                    # yaw at swing 0 and 1
CRANE_HOOK = (0.7 - CRANE_TOP, 8.0 - CRANE_TOP)   # hook height under the jib at hoist 0 and 1


def level3(generated, record, other):
    ox = 3 * LEVEL_X
    root = _root(generated, "Level3")
    station = _child(root, "CraneStation")
    sp = station["position"]
    base = (ox + CRANE_RADIUS, 0.0, 80.0)
    places = [(ox + CRANE_RADIUS - math.sqrt(CRANE_RADIUS ** 2 - dz ** 2), 0.0, 80.0 + dz) for dz in (-3.0, -0.5, 2.0)]
    spots = [_around(base, yaw, CRANE_RADIUS) for yaw in (10.0, 30.0, 50.0)]
    p = "Level3/CraneStation/Crane"
    hook = _obj("Hook", position=(0, CRANE_HOOK[1], 0),
                volume={"sphere": 0.6, "center": [0, 0, 0], "trigger": True},
                components=[_comp("SmoothPositionControl",
                                  positionSlider="Canvas/CraneControl/CranePanel2/HoistSlider:Slider",
                                  minYPosition=CRANE_HOOK[0], maxYPosition=CRANE_HOOK[1]),
                            _comp("Animator")],
                children=[_obj("Cylinder%dHeld" % i, active=False) for i in range(3)])
    turret = _obj("Turret", rotation=[0, (CRANE_SWING[0] + CRANE_SWING[1]) / 2, 0],
                  components=[_comp("rotation", rotationSlider="Canvas/CraneControl/CranePanel2/SwingSlider:Slider",
                                    minRotation=[0, CRANE_SWING[0], 0], maxRotation=[0, CRANE_SWING[1], 0])],
                  children=[_obj("Jib", position=(0, CRANE_TOP, 0), children=[
                      _obj("Trolley", position=(0, 0, CRANE_RADIUS), children=[hook])])])
    cyc = []
    yard = []
    for i in range(3):
        yard.append(_marker("Pick%d" % i, (spots[i][0], 3, spots[i][2]), False))
        yard[-1]["children"] = [_obj("PickVolume", tag="PickCyc", position=(0, -3, 0),
                                     volume=_box((2, 2, 2), (0, 1, 0)))]
        yard.append(_marker("Place%d" % i, (places[i][0], 3, places[i][2]), False))
        yard[-1]["children"] = [_obj("DropVolume", tag="DropCyc", position=(0, -3, 0),
                                     volume=_box((2, 1.5, 2), (0, 2.25, 0)))]
        yard.append(_obj("Cylinder%dWaiting" % i, position=spots[i]))
        yard.append(_obj("Cylinder%dPlaced" % i, active=False, position=(places[i][0], 1.5, places[i][2])))
        y = "Level3/CraneYard/"
        cyc.append({"Park": [y + "Pick%d" % i, y + "Place%d" % i],
                    "Cylind": [y + "Cylinder%dWaiting" % i, p + "/Turret/Jib/Trolley/Hook/Cylinder%dHeld" % i,
                               y + "Cylinder%dPlaced" % i]})
    crane = _obj("Crane", position=_sub(base, sp), components=[
        _comp("RigidBody", kinematic=True),
        _comp("Cylinderaa", Cyc=cyc, Panga=p + "/Turret/Jib/Trolley/Hook:Animator"),
        _comp("MachineRig", grab=p + "/Turret/Jib/Trolley/Hook", swing=p + "/Turret")], children=[turret])
    station.setdefault("children", []).append(crane)
    root["children"].append(_obj("CraneYard", children=yard))

    # The crane's own panel: swing and hoist (after the start slider of the first panel).
    canvas = _root(generated, "Canvas")
    panel2 = _child(_child(canvas, "CraneControl"), "CranePanel2")
    panel2["children"] = [_slider("SwingSlider", 0, 1, 0.5, _rect(100, 300, 500, 60)),
                          _slider("HoistSlider", 0, 1, 1, _rect(1300, 200, 60, 500))]
    # The three cylinders ride home on the trailer.
    cyl = _take_root(generated, "Cylinder")
    cyl["position"] = [0, 1.5, 0]
    _child(_root(generated, "Trailers"), "Trailer3").setdefault("children", []).append(cyl)
    other["cylinder"] = "Trailers/Trailer3/Cylinder"


def _take_root(generated, name):
    o = _root(generated, name)
    generated.remove(o)
    return o


DIG_RADIUS, DIG_TOP = 10.0, 6.0
DIG_SWING = (-100.0, 60.0)                      # yaw at swing 0 and 2
DIG_ARM = (0.5 - DIG_TOP, 5.0 - DIG_TOP)        # bucket height under the arm's tip at arm 0 and 1


def _dig_swing_value(yaw):
    return round(2.0 * (yaw - DIG_SWING[0]) / (DIG_SWING[1] - DIG_SWING[0]), 4)


def _dig_arm_value(height):
    return round((height - DIG_TOP - DIG_ARM[0]) / (DIG_ARM[1] - DIG_ARM[0]), 4)


def level4(generated, record, other):
    ox = 4 * LEVEL_X
    root = _root(generated, "Level4")
    base = (ox + DIG_RADIUS, 0.0, 80.0)
    trailer_at = (ox, 0.0, 80.0)
    heap = _around(base, DIG_SWING[1], DIG_RADIUS)
    p = "Level4/Excavator"
    bucket = _obj("Bucket", position=(0, DIG_ARM[1], 0),
                  volume={"sphere": 0.5, "center": [0, 0, 0], "trigger": True},
                  components=[_comp("SmoothPositionControl", positionSlider="Canvas/SandControl/ArmPanel/Arm:Slider",
                                    minYPosition=DIG_ARM[0], maxYPosition=DIG_ARM[1]),
                              _comp("Animator")],
                  children=[_obj("SoilInBucket", active=False),
                            _obj("Teeth", components=[_comp("rotation",
                                                            rotationSlider="Canvas/SandControl/ArmPanel/Tilt:Slider",
                                                            minRotation=[-40, 0, 0], maxRotation=[40, 0, 0])])])
    cab = _obj("Cab", rotation=[0, DIG_SWING[0], 0],
               components=[_comp("rotation", rotationSlider="Canvas/SandControl/SwingPanel/Swing:Slider",
                                 minRotation=[0, DIG_SWING[0], 0], maxRotation=[0, DIG_SWING[1], 0])],
               children=[_obj("ArmTip", position=(0, DIG_TOP, DIG_RADIUS), children=[bucket])])
    drop_yaw = _yaw_to(base, trailer_at)
    pick = [2.0, _dig_arm_value(0.8), 0.5, _dig_arm_value(4.1)]
    drop = [_dig_swing_value(drop_yaw), _dig_arm_value(1.6), 0.2]
    poses = [{"PickValue": pick, "DropValue": drop},
             {"PickValue": pick[:3], "DropValue": [_dig_swing_value(drop_yaw + 4), drop[1], 0.2]},
             {"PickValue": pick[:3], "DropValue": drop}]
    markers = [_marker("Heap%d" % k, (heap[0], 3, heap[2]), k == 0) for k in range(3)]
    markers.append(_marker("Unload", (trailer_at[0], 3, trailer_at[2]), False))
    markers[-1]["children"] = [_obj("DropVolume", tag="DropCyc", position=(0, -0.5, 0), volume=_box((3, 1.5, 6)))]
    yard = markers + [
        _obj("Heap", position=heap, volume=_box((3, 1.5, 3), (0, 0.75, 0)), tag="PickCyc",
             components=[_comp("Animator")]),
        _obj("Dust", active=False, position=(trailer_at[0], 2, trailer_at[2]), components=[_comp("Image")]),
    ] + [_obj("TruckSoil%d" % k, active=False, position=(trailer_at[0], 1.5, trailer_at[2] - 2 + 2 * k))
         for k in range(3)]
    y = "Level4/SoilYard/"
    rig = _obj("Excavator", position=base, children=[cab], components=[
        _comp("RigidBody", kinematic=True),
        _comp("Soil", MainSoil=y + "Heap:Animator", manja=p + "/Cab/ArmTip/Bucket:Animator",
              SoilinCrane=p + "/Cab/ArmTip/Bucket/SoilInBucket", particl=y + "Dust",
              Parking=[y + "Heap%d" % k for k in range(3)] + [y + "Unload"],
              truckSoil=[y + "TruckSoil%d" % k for k in range(3)], SliderValue=poses,
              sliders=["Canvas/SandControl/SwingPanel/Swing:Slider", "Canvas/SandControl/ArmPanel/Arm:Slider",
                       "Canvas/SandControl/ArmPanel/Tilt:Slider"]),
        _comp("MachineRig", grab=p + "/Cab/ArmTip/Bucket", swing=p + "/Cab")])
    root["children"] += [rig, _obj("SoilYard", children=yard)]
    sand = _child(_root(generated, "Canvas"), "SandControl")
    sand["children"] = [
        _obj("SwingPanel", children=[_slider("Swing", 0, 2, 0, _rect(100, 200, 500, 60))]),
        _obj("ArmPanel", active=False, children=[_slider("Arm", 0, 1, 1, _rect(1300, 200, 60, 500)),
                                                 _slider("Tilt", 0, 1, 0.5, _rect(1450, 200, 60, 500))]),
    ]


# ---------------------------------------------------------------------------------------------
# Traffic cues and the gauge


def traffic_cues(generated):
    traffic = _root(generated, "Traffic")
    for o in traffic["children"]:
        if o["name"].endswith("Car"):
            o["tag"] = "TrafficCar"
            o["volume"] = _box((2, 1.5, 4), (0, 0.75, 0))
            o.setdefault("children", []).append(_obj("Crash", components=[_comp("AudioSource", clip="Cue7")]))
            o["components"].append(_comp("TraficCollion", collion="Traffic/%s/Crash:AudioSource" % o["name"]))
    # A horn where each level's walk to the vehicle crosses a lane.
    for L in range(5):
        ox = L * LEVEL_X
        name = "Level%dHornSpot" % L
        traffic["children"].append(_obj(name, position=(ox - 6, 0, -3), volume=_box((3, 3, 3), (0, 1.5, 0)),
                                        children=[_obj("Horn", components=[_comp("AudioSource", clip="Cue8")])],
                                        components=[_comp("TraficSound", Horn="Traffic/%s/Horn:AudioSource" % name)]))


def gauge(generated):
    ui = _child(_root(generated, "Canvas"), "DrivingUi")
    ui["children"].append(_obj("EngineGauge", children=[
        _obj("Fill", components=[_comp("Image", fillAmount=0)]),
        _obj("Rpm", components=[_comp("Text", text="0"),
                                _comp("EngineReadout", label="Canvas/DrivingUi/EngineGauge/Rpm:Text")]),
    ], components=[_comp("MeterNeedls", fillImage="Canvas/DrivingUi/EngineGauge/Fill:Image",
                         gbText="Canvas/DrivingUi/EngineGauge/Rpm:Text", fillSpeed=4)]))


def pause_during_opening(generated):
    """The pause button sits on the always-shown top of the canvas, not on the mission canvas the
    opening keeps hidden."""
    canvas = _root(generated, "Canvas")
    mission = _child(canvas, "MissionCanvas")
    pause = _take(mission, "PauseButton")
    canvas["children"].insert(canvas["children"].index(mission) + 1, pause)


def apply(generated):
    controller = _root(generated, "GameplayController")
    g = _component(controller, "Gameplay")
    records, other = g["AllLevel"], g["Other"]
    truck_wheels(_root(generated, "Truck"))
    level1(generated, records[1], other)
    level2(generated, records[2])
    level3(generated, records[3], other)
    level4(generated, records[4], other)
    traffic_cues(generated)
    gauge(generated)
    pause_during_opening(generated)
